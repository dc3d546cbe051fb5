#pragma once

namespace novu {

// A signal any thread raises and one event loop waits for. The window's dispatcher is woken
// through it, so a worker thread never calls into the toolkit, whose objects belong to the
// window's thread.
class WakeSignal {
public:
    virtual ~WakeSignal() = default;

    // The descriptor the event loop watches, readable while the signal is raised; -1 when the
    // system gives none.
    virtual int Descriptor() const = 0;
    // Any thread. Raising a raised signal keeps it raised.
    virtual void Raise() = 0;
    // The waiting thread, once woken.
    virtual void Clear() = 0;
};

}  // namespace novu
