#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

#include "app/application.h"
#include "base/clock.h"
#include "base/recorded_notices.h"
#include "emulator/virtual_bus.h"
#include "emulator/virtual_mouse.h"

namespace novu::bench {

// The window program on the virtual mouse, notices recorded: on the built data folder, or on
// a private copy of it for a benchmark that changes the data.
class BenchProgram {
public:
    enum class Data { Built, Copy };

    explicit BenchProgram(std::unique_ptr<Clock> clock, Data data = Data::Built)
        : clock_(std::move(clock)),
          mouse_(*clock_, 1),
          bus_(mouse_),
          data_(data == Data::Copy ? Copy() : std::filesystem::path(NOVU_BUILT_DATA)),
          app_(AppOptions{}, DataFolder{data_},
               AppSeams{clock_.get(), &bus_, &notices_, nullptr, false, {}, nullptr}) {}
    ~BenchProgram() { app_.RunClosingSequence(); }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // Starts the program and waits for its start-up upload.
    bool Start() {
        if (!app_.Start()) {
            return false;
        }
        app_.Window().Uploads().WaitForAll();
        QCoreApplication::processEvents();
        return true;
    }

    CNOVU_GMouseApp& App() { return app_; }
    CNOVU_GMouseDlg& Window() { return app_.Window(); }
    VirtualMouse& Mouse() { return mouse_; }
    Clock& Time() { return *clock_; }

private:
    std::filesystem::path Copy() {
        const std::filesystem::path target = folder_.path().toStdString() + "/skins";
        std::filesystem::copy(NOVU_BUILT_DATA, target, std::filesystem::copy_options::recursive);
        return target;
    }

    QTemporaryDir folder_;  // removes the copy when the program is gone
    std::unique_ptr<Clock> clock_;
    VirtualMouse mouse_;
    VirtualBus bus_;
    RecordedNotices notices_;
    std::filesystem::path data_;
    CNOVU_GMouseApp app_;
};

}  // namespace novu::bench
