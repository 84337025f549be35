#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace crayvelle {

// Looks up one environment variable; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The real process environment.
EnvironmentLookup ProcessEnvironment();

// Picks the data directory: the --data-dir value, else $CRAYVELLE_DATA_DIR, else
// $XDG_DATA_HOME/crayvelle, else $HOME/.local/share/crayvelle. Empty variables count as unset
// and a relative XDG_DATA_HOME is ignored, as the XDG base-directory rules say. Throws
// std::invalid_argument for an empty --data-dir and std::runtime_error when nothing gives a place.
std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& dataDirOption,
                                           const EnvironmentLookup& environment);

// The app's data directory with its folders, all created on construction. A root the app may
// not write in (a read-only disk, no permission) is used as it is, for reading only.
class DataDirectory {
public:
    // Throws std::runtime_error naming the folder that cannot be created because something else
    // is in its way (a plain file of that name, a broken disk).
    explicit DataDirectory(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return root; }
    // Why nothing can be written in the root, in plain words; nothing when it can.
    const std::optional<std::string>& WriteProblem() const { return writeProblem; }
    std::filesystem::path PersistentDataPath() const { return root / "data"; }
    std::filesystem::path TemporaryCachePath() const { return root / "cache"; }
    std::filesystem::path GalleryPath() const { return root / "gallery"; }

private:
    std::filesystem::path root;
    std::optional<std::string> writeProblem;
};

}  // namespace crayvelle
