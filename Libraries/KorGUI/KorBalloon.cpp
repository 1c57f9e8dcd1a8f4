/*
 * Gives KorBalloon's virtual destructor its defaulted definition in this source.
 */
#include "KorBalloon.h"

KorBalloon::~KorBalloon() = default;
