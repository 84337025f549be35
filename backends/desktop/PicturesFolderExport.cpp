/*
 * Writes exported files into one folder under names not yet taken, and opens that folder through
 * xdg-open. A folder that was not given is found by running a program on the first call that needs
 * it, then kept for later calls. Export logs success and failure alike, but only a success changes
 * the text LastWritten returns.
 */
#include "backends/desktop/PicturesFolderExport.h"

#include <cstdlib>
#include <fstream>
#include <utility>

#include "support/ChildProcess.h"

namespace crayvelle {

namespace {

// Without HOME this is Pictures under the working directory.
std::filesystem::path HomePictures() {
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / "Pictures";
}

// xdg-user-dir answers the home folder itself when no pictures folder is set up.
std::filesystem::path PicturesFolder() {
    ProgramEnd end = RunToEnd({"xdg-user-dir", "PICTURES"}, ErrorsGo::ToAppErrors);
    // Trimmed in place through the reference, so an answer of /home/u/ with a line feed compares
    // equal to a HOME of /home/u.
    std::string& answer = end.output;
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '/')) answer.pop_back();
    const char* home = std::getenv("HOME");
    if (!end.Succeeded() || answer.empty() || (home && answer == home)) return HomePictures();
    return answer;
}

// "name.zip", else "name-2.zip", "name-3.zip" ...: nothing already there is replaced.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& name) {
    // The split is at the last dot, so a second a.b.zip becomes a.b-2.zip.
    std::filesystem::path stem = std::filesystem::path(name).stem(), extension = std::filesystem::path(name).extension();
    std::filesystem::path file = folder / name;
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / (stem.string() + "-" + std::to_string(n) + extension.string());
    return file;
}

bool WriteNew(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because buffered bytes may be written only now and a full disk would
    // show up here.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

PicturesFolderExport::PicturesFolderExport(std::optional<std::filesystem::path> given, Log& log)
    : folder(std::move(given)), log(log) {}

const std::filesystem::path& PicturesFolderExport::Folder() const {
    // Stored in the mutable member even from const methods such as Place, so the lookup is not
    // repeated.
    if (!folder) folder = PicturesFolder() / "Crayvelle";
    return *folder;
}

bool PicturesFolderExport::Export(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    std::filesystem::create_directories(Folder(), error);
    std::filesystem::path file = FreeName(Folder(), name);
    if (error || !WriteNew(file, bytes)) {
        // Logged before the cleanup, which reuses the error code and would overwrite the reason.
        log.Write("Export: cannot write " + file.string() + (error ? ": " + error.message() : ""));
        // The name was free when chosen, so this clears away a half-written file and not an
        // earlier export. Passing the error code keeps a failed removal from throwing.
        std::filesystem::remove(file, error);
        return false;
    }
    log.Write("Export: wrote " + file.string());
    lastWritten = "Saved as " + file.string();
    return true;
}

void PicturesFolderExport::OpenPlace() {
    if (!StartProgram({"xdg-open", Folder().string()}))
        log.Write("Export: cannot open " + Folder().string() + " with xdg-open");
}

}  // namespace crayvelle
