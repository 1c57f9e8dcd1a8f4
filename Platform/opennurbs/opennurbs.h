#pragma once

// The openNURBS subset this system uses; callers include this header only.

#include "ON.h"
#include "ON_Defines.h"
#include "ON_UUID.h"
#include "ON_wString.h"
#include "ON_TextLog.h"
#include "ON_Color.h"

#include "ON_SimpleArray.h"
#include "ON_ClassArray.h"
#include "ON_ObjectArray.h"

#include "ON_2dPoint.h"
#include "ON_2dVector.h"
#include "ON_2fPoint.h"
#include "ON_3dPoint.h"
#include "ON_3dVector.h"
#include "ON_3fPoint.h"
#include "ON_3fVector.h"
#include "ON_4dPoint.h"
#include "ON_2dPointArray.h"
#include "ON_3dPointArray.h"
#include "ON_Interval.h"
#include "ON_BoundingBox.h"
#include "ON_Xform.h"

#include "ON_ClassId.h"
#include "ON_Object.h"
#include "ON_Geometry.h"

#include "ON_MeshFace.h"
#include "ON_Mesh.h"
#include "ON_MeshTopology.h"
