/*
 * Builds every service of the window program in member declaration order, for each seam taking the
 * test's object or building and owning one. Leaving out the clock decides more than the time: it
 * also brings the platform's scheduling and pointer backends, which a test clock leaves null. The
 * bus is the test's, or the virtual mouse's under --emulate, or the system's. Callbacks to the
 * window go through the removed_ and repaint_ members, set after construction. The destructor
 * stops the sound, the device threads and the bus watcher before members are destroyed in reverse
 * order.
 */
#include "app/app_context.h"

#include "base/real_clock.h"
#include "config/device_description.h"
#include "platform/backends.h"

namespace novu {

namespace {

// The emulated mouse answers to the product string discovery expects, read as discovery
// reads it, so discovery matches it as it would match the real mouse.
std::unique_ptr<VirtualMouse> MakeMouse(const AppOptions& options, Clock& clock,
                                        const IniFiles& ini,
                                        const std::filesystem::path& configIni) {
    // Without --emulate there is no virtual mouse, so the bus falls back to the system's.
    if (!options.emulate) {
        return nullptr;
    }
    return MakeVirtualMouse(clock, options.emulateVariant, ReadDevString(ini, configIni));
}

}  // namespace

// For example, with seams.clock set and seams.scheduling null, ownScheduling_ stays null, so
// scheduling_ is null. With seams.bus set, neither mouse_ nor systemBus_ is built.
AppContext::AppContext(const AppOptions& options, DataFolder data, AppSeams seams)
    : ownClock_(seams.clock == nullptr ? std::make_unique<RealClock>(PlatformClockOptions())
                                       : nullptr),
      clock_(seams.clock != nullptr ? *seams.clock : *ownClock_),
      ownScheduling_(seams.scheduling == nullptr && seams.clock == nullptr ? MakeThreadScheduling()
                                                                           : nullptr),
      scheduling_(seams.scheduling != nullptr ? seams.scheduling : ownScheduling_.get()),
      codePages_(MakeCodePageConverter()),
      saveSupport_(MakeFileSaveSupport()),
      ini_(AtomicWriteHooks{}, IniFileSeams{codePages_.get(), saveSupport_.get()}),
      mouse_(seams.bus == nullptr ? MakeMouse(options, clock_, ini_, data.ConfigIni()) : nullptr),
      virtualBus_(mouse_ ? std::make_unique<VirtualBus>(*mouse_) : nullptr),
      systemBus_(seams.bus == nullptr && !mouse_ ? MakeHidBus() : nullptr),
      bus_(seams.bus != nullptr ? *seams.bus
           : virtualBus_        ? static_cast<HidBus&>(*virtualBus_)
                                : *systemBus_),
      texts_(data, ini_, seams.notices != nullptr ? *seams.notices : ownNotices_),
      ownNotices_(texts_, dispatcher_),
      notices_(seams.notices != nullptr ? *seams.notices : ownNotices_),
      config_(data, ini_, store_, notices_),
      language_(store_, config_, texts_, fonts_),
      macroFiles_(ini_, MacVkAndText([this] { return store_.LanguageIndex(); }, &texts_)),
      library_(macroFiles_, notices_, texts_, clock_),
      presets_(macroFiles_, notices_),
      builtins_(macroFiles_, notices_),
      tables_(library_, presets_, builtins_),
      transport_(clock_),
      link_(bus_,
            [this] {
                // The handler is read at call time, so one given later through SetRemovedHandler
                // is used. Until then a removal is ignored.
                if (removed_) {
                    removed_();
                }
            }),
      session_(link_, transport_),
      uploadState_(clock_),
      ownPointer_(seams.pointer == nullptr && seams.clock == nullptr ? MakePointerSettings()
                                                                     : nullptr),
      pointer_(seams.pointer != nullptr ? seams.pointer : ownPointer_.get()),
      profiles_(config_, ini_, store_, notices_),
      threads_(DeviceThreadContext{clock_, transport_, store_, config_, tables_, uploadState_,
                                   session_.LightingMode(), &soundStartLevel_, scheduling_},
               DeviceThreadCallbacks{[this] {
                                         // This is read at call time too: a repaint request before
                                         // SetRepaintHandler does nothing. It may come from any
                                         // device thread.
                                         if (repaint_) {
                                             repaint_();
                                         }
                                     },
                                     [this](const MacroRecord& record, int group, int index) {
                                         // Device threads store a macro through the library, at
                                         // the given group and index, and get its result back.
                                         return library_.WriteMacroEntry(record, group, index);
                                     }},
               InputOf(link_)),
      sound_(clock_, transport_, soundStartLevel_,
             seams.meters ? std::move(seams.meters) : SoundReaction::MeterFactory(&MakePeakMeter)),
      services_{data,
                ini_,
                store_,
                config_,
                texts_,
                language_,
                fonts_,
                notices_,
                library_,
                presets_,
                profiles_,
                transport_,
                clock_,
                session_.LightingMode(),
                seams.files != nullptr ? *seams.files : ownFiles_,
                seams.colours != nullptr ? *seams.colours : ownColours_,
                dispatcher_,
                sound_,
                soundStartLevel_,
                macroFiles_,
                seams.keys != nullptr ? *seams.keys : ownKeys_} {
    // Connected only here, once both the library and the configuration exist.
    library_.ConnectSaveAll(config_);
    // What a killed save of an earlier run left behind; a save running in another process
    // keeps its own.
    (void)RemoveStaleTemporaryFiles(data.root, saveSupport_.get());
}

// Each call replaces any earlier uploader in place. The returned reference stays valid until the
// next call or the context's end.
Uploader& AppContext::MakeUploader(int productVariant) {
    // The uploader uses the press thread and the shared sound start level, so the threads must
    // already exist.
    uploader_.emplace(UploadContext{transport_, store_, tables_, pointer_, notices_, clock_,
                                    uploadState_, productVariant, kLightingModeFound,
                                    &threads_.Press(), &soundStartLevel_});
    return *uploader_;
}

// The body runs before any member is destroyed, so no worker or watcher can reach a destroyed
// service.
AppContext::~AppContext() {
    // The threads and the bus watcher end before the services they use go away.
    sound_.Stop();
    threads_.Stop();
    // Stopped last: no removal callback can fire while the members below are torn down.
    link_.StopWatching();
}

}  // namespace novu
