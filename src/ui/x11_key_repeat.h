#pragma once

#include <optional>

namespace novu {

// The X server's way of reporting a held key's repeats, for the keyboard capture. By default
// each repeat arrives as a release and a press with the same time, and the toolkit recognises
// the pair only when the press has already arrived as the release is handled: a busy program
// sees a release and a new press. With detectable repeat the server sends only the presses
// while the key is held, so a press of a key that is already down is a repeat.

// Whether the program's X connection has detectable repeat; nothing when the program does not
// run on an X server.
std::optional<bool> DetectableKeyRepeat();
// Sets it; false when the program does not run on an X server or the server lacks it.
bool SetDetectableKeyRepeat(bool on);

}  // namespace novu
