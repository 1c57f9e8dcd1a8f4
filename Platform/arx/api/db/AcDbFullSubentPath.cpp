/*
 * Defines the shared null path that stands for the whole entity.
 */
#include "AcDbFullSubentPath.h"

const AcDbFullSubentPath kNullSubent;
