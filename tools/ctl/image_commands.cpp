/*
 * Adds the image decode command, which reads a memory image file, decodes it and prints its
 * meaning as JSON or as text, reporting failures through the shared status.
 */
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "base/file_io.h"
#include "commands.h"
#include "emulator/image_decoder.h"
#include "image_format.h"

namespace novu::ctl {

void AddImageCommands(CLI::App& app, Session& session, int& status) {
    CLI::App* image = app.add_subcommand("image", "The mouse's configuration memory image");
    image->require_subcommand(1);

    auto file = std::make_shared<std::string>();
    CLI::App* decode =
        image->add_subcommand("decode", "Decode a 65,536-byte memory image into its meaning");
    decode->add_option("FILE", *file, "The image")->required();
    decode->callback([&session, &status, file] {
        // kImageSize is passed as the size bound of the read, and any read error is printed with
        // its own message.
        const auto bytes = ReadWholeFile(*file, kImageSize);
        if (!bytes) {
            PrintError(bytes.error().message);
            status = kFailed;
            return;
        }
        // The bytes are viewed as unsigned bytes without copying, and a decoding error is prefixed
        // with the file's name.
        const auto decoded = DecodeImage(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        if (!decoded) {
            PrintError(*file + ": " + decoded.error().message);
            status = kFailed;
            return;
        }
        if (session.Options().json) {
            std::cout << ImageToJson(*decoded).dump(2) << '\n';
        } else {
            PrintImage(std::cout, *decoded);
        }
        status = kSuccess;
    });
}

}  // namespace novu::ctl
