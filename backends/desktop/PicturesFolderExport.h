#pragma once
#include <filesystem>
#include <optional>

#include "platform/ExportService.h"
#include "platform/Log.h"

namespace crayvelle {

// The desktop's exports: files go into Crayvelle/ in the user's pictures folder
// (`xdg-user-dir PICTURES`, else ~/Pictures), or straight into a folder given on the command line.
class PicturesFolderExport : public ExportService {
public:
    // folder: the command line's folder, used as it is; none for the pictures folder.
    PicturesFolderExport(std::optional<std::filesystem::path> folder, Log& log);

    bool Export(const std::string& name, std::span<const std::uint8_t> bytes) override;
    std::string Place() const override { return Folder().string(); }
    std::string LastWritten() const override { return lastWritten; }
    bool OpensPlace() const override { return true; }
    void OpenPlace() override;

private:
    // Asked for when first needed, so a start runs no program.
    const std::filesystem::path& Folder() const;

    mutable std::optional<std::filesystem::path> folder;
    Log& log;
    std::string lastWritten;
};

}  // namespace crayvelle
