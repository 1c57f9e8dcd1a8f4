#pragma once

// A balloon tip shown beside a window. It holds no state of its own: every
// balloon is shown and closed by the calls that make it.
class KorBalloon
{
  public:
    KorBalloon() = default;
    KorBalloon(const KorBalloon&) = default;
    KorBalloon& operator=(const KorBalloon&) = default;
    virtual ~KorBalloon();
};
