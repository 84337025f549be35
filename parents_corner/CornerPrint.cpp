// Print: the chosen picture, as the child sees it, goes to the printer; the frames go on while
// the printer answers, and the answer is written on the corner's line when it comes.
#include "engine/ControllerHost.h"
#include "parents_corner/ParentsCornerManager.h"

namespace crayvelle {

namespace {
constexpr const char* kPrinting = "Printing...";
}  // namespace

std::optional<PrintJob> ParentsCornerManager::ChosenPrintJob() const {
    const TexturePtr picture = ChosenPicture();
    if (!picture) return std::nullopt;
    const std::span<const std::uint8_t> bytes = picture->Bytes();
    return PrintJob{{bytes.begin(), bytes.end()}, picture->Width(), picture->Height(),
                    "Crayvelle " + pictures[static_cast<std::size_t>(chosen)].key};
}

// A second PRINT while one runs does nothing; an answer that comes after the corner was left is dropped.
void ParentsCornerManager::OnPrintButtonClicked() {
    if (printing) return;
    Printer* printer = host->GetServices().printer;
    if (!printer) return ShowPrintAnswer("Printing is not available here.");
    std::optional<PrintJob> job = ChosenPrintJob();
    if (!job) return ShowPrintAnswer("There is no picture to print yet.");
    printing = true;
    ShowPrintAnswer(kPrinting);
    printer->Start(std::move(*job), [this, corner = std::weak_ptr<bool>(alive)](const PrintOutcome& outcome) {
        if (corner.expired()) return;
        printing = false;
        ShowPrintAnswer(outcome.message);
    });
}

}  // namespace crayvelle
