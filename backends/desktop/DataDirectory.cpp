/*
 * Chooses where the app keeps its data and makes the folders there. ResolveDataDirectory only
 * works out a path, from the option and a variable lookup passed in, so it can run against an
 * environment of the caller's making. The DataDirectory constructor then does the disk work: it
 * creates the folders and keeps the reason if the root cannot be written. A refused write is
 * recorded for use as read-only, while any other failure to create a folder throws.
 */
#include "backends/desktop/DataDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "support/FolderAccess.h"

namespace crayvelle {

namespace {

// Folds a variable set to the empty string into an unset one, so the chain of fallbacks moves on
// to its next choice.
std::optional<std::string> NonEmpty(const EnvironmentLookup& environment, const std::string& name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

// False when the app may not write there, which leaves the folder to be read as it is.
bool CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Checked apart from create_directories, so a plain file in the folder's place becomes an
    // error even if that call reported none.
    if (!error && !std::filesystem::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (PlainWriteRefusal(error)) return false;
    if (error) throw std::runtime_error("cannot create the data folder " + folder.string() + ": " + error.message());
    return true;
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& dataDirOption,
                                           const EnvironmentLookup& environment) {
    if (dataDirOption) {
        if (dataDirOption->empty()) throw std::invalid_argument("--data-dir needs a directory");
        return *dataDirOption;
    }
    if (auto own = NonEmpty(environment, "CRAYVELLE_DATA_DIR")) return *own;
    // A relative value falls through to HOME: XDG_DATA_HOME=share with HOME=/home/u gives
    // /home/u/.local/share/crayvelle.
    if (auto xdg = NonEmpty(environment, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "crayvelle";
    if (auto home = NonEmpty(environment, "HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / "crayvelle";
    throw std::runtime_error("no data directory: pass --data-dir or set CRAYVELLE_DATA_DIR, XDG_DATA_HOME or HOME");
}

// Made absolute once, so a later change of working directory does not move the paths built from
// root.
DataDirectory::DataDirectory(const std::filesystem::path& root_) : root(std::filesystem::absolute(root_)) {
    // The root comes first because the others lie inside it, and the first refusal ends the loop
    // without an exception.
    for (const std::filesystem::path& folder : {root, PersistentDataPath(), TemporaryCachePath(), GalleryPath()})
        if (!CreateFolder(folder)) break;
    writeProblem = WhyUnwritable(root);
}

}  // namespace crayvelle
