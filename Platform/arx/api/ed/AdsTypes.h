// Value types of the command-line interface: entity and selection-set names,
// points, and the status codes that its functions return.
#pragma once

#include "AdeskTypes.h"

// The name of an entity or of a selection set.
typedef Adesk::Int64 ads_name[2];
typedef double ads_real;
typedef ads_real ads_point[3];

// Result type codes.
constexpr int RTNONE = 5000;    // no result (Enter alone)
constexpr int RTREAL = 5001;    // real number
constexpr int RTPOINT = 5002;   // 2D point
constexpr int RTSHORT = 5003;   // 16-bit integer
constexpr int RTANG = 5004;     // angle
constexpr int RTSTR = 5005;     // text
constexpr int RTENAME = 5006;   // entity name
constexpr int RTPICKS = 5007;   // selection-set name
constexpr int RT3DPOINT = 5009; // 3D point
constexpr int RTLONG = 5010;    // 32-bit integer
constexpr int RTDXF0 = 5020;    // DXF group 0 (entity type) in a filter list

// Status codes.
constexpr int RTNORM = 5100;   // success
constexpr int RTERROR = -5001; // failure
constexpr int RTCAN = -5002;   // cancelled by the user
constexpr int RTREJ = -5003;   // request rejected
