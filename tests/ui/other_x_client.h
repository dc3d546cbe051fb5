#pragma once

struct _XDisplay;

namespace novu::test {

// Another X client, as another program is to the X server: it can try to take the keyboard.
// Kept apart from the toolkit's headers, which Xlib's macros break.
class OtherXClient {
public:
    enum class Grab { Taken, HeldByAnother, Refused };

    OtherXClient();
    ~OtherXClient();
    OtherXClient(const OtherXClient&) = delete;
    OtherXClient& operator=(const OtherXClient&) = delete;

    bool Connected() const { return display_ != nullptr; }
    Grab TryGrab();
    void Ungrab();

private:
    _XDisplay* display_;
};

}  // namespace novu::test
