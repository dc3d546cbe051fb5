#include "platform/linux/x11_pointer_settings.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace novu {

namespace {

struct DisplayClose {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayClose>;

Result<DisplayPtr> OpenDisplay() {
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        return MakeError(Fault::System, std::string("the X display ") +
                                            (name != nullptr ? name : "") + " could not be opened");
    }
    return display;
}

// Xlib's default error handler ends the process. A device unplugged between listing and
// changing it is an error to count, not a reason to exit; uploads run one at a time, so the
// count needs no lock.
int errorsSeen = 0;
int CountError(Display*, XErrorEvent*) {
    ++errorsSeen;
    return 0;
}

class CountedErrors {
public:
    CountedErrors() : previous_(XSetErrorHandler(&CountError)) { errorsSeen = 0; }
    ~CountedErrors() { XSetErrorHandler(previous_); }
    CountedErrors(const CountedErrors&) = delete;
    CountedErrors& operator=(const CountedErrors&) = delete;
    int Seen() const { return errorsSeen; }

private:
    int (*previous_)(Display*, XErrorEvent*);
};

// The acceleration of each pointer that has libinput's property for it, -1.0..1.0.
void SetLibinputAcceleration(Display* display, float acceleration) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        return;
    }
    const Atom property = XInternAtom(display, "libinput Accel Speed", True);
    const Atom floatType = XInternAtom(display, "FLOAT", True);
    if (property == None || floatType == None) {
        return;  // no device was ever driven by libinput on this server
    }
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (devices[i].use != XISlavePointer) {
            continue;
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XIGetProperty(display, devices[i].deviceid, property, 0, 1, False, AnyPropertyType,
                          &type, &format, &items, &after, &data) == Success &&
            type == floatType && format == 32 && items == 1) {
            XIChangeProperty(display, devices[i].deviceid, property, floatType, 32, PropModeReplace,
                             reinterpret_cast<unsigned char*>(&acceleration), 1);
        }
        if (data != nullptr) {
            XFree(data);
        }
    }
    XIFreeDeviceInfo(devices);
}

Error NoWheelLines() {
    return MakeError(Fault::System,
                     "an X11 session has no setting for the lines one wheel notch scrolls");
}

}  // namespace

Result<int> X11PointerSettings::MouseSpeed() const {
    Result<DisplayPtr> display = OpenDisplay();
    if (!display) {
        return display.error();
    }
    int numerator = 0;
    int denominator = 0;
    int threshold = 0;
    XGetPointerControl(display->get(), &numerator, &denominator, &threshold);
    if (denominator <= 0) {
        return MakeError(Fault::System, "the X server gave no pointer acceleration");
    }
    const long speed = std::lround(numerator * 10.0 / denominator);
    return static_cast<int>(std::clamp(speed, 0L, 20L));
}

Result<void> X11PointerSettings::SetMouseSpeed(const SliderMapping& speed) {
    Result<DisplayPtr> display = OpenDisplay();
    if (!display) {
        return display.error();
    }
    CountedErrors errors;
    // The threshold stays as the user set it: only the acceleration is the speed.
    XChangePointerControl(display->get(), True, False, speed.accelTenths, 10, 0);
    XSync(display->get(), False);
    if (errors.Seen() > 0) {
        return MakeError(Fault::System, "the X server refused the pointer acceleration");
    }
    // Devices come and go; one that left meanwhile is no failure of the setting.
    SetLibinputAcceleration(display->get(), static_cast<float>(speed.desktopTenths) / 10.0F);
    XSync(display->get(), False);
    return Ok();
}

Result<int> X11PointerSettings::WheelScrollLines() const {
    return NoWheelLines();
}

Result<void> X11PointerSettings::SetWheelScrollLines(int) {
    return NoWheelLines();
}

}  // namespace novu
