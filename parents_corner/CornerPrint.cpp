// Print: the chosen picture, as the child sees it, goes to the printer.
#include "engine/ControllerHost.h"
#include "parents_corner/ParentsCornerManager.h"

namespace crayvelle {

PrintOutcome ParentsCornerManager::PrintChosenPicture() {
    const Services& services = host->GetServices();
    if (!services.printer) return {false, "Printing is not available here."};
    const TexturePtr picture = ChosenPicture();
    if (!picture) return {false, "There is no picture to print yet."};
    const std::span<const std::uint8_t> bytes = picture->Bytes();
    return services.printer->Print({bytes.begin(), bytes.end()}, picture->Width(), picture->Height(),
                                   "Crayvelle " + pictures[static_cast<std::size_t>(chosen)].key);
}

void ParentsCornerManager::OnPrintButtonClicked() { ShowPrintAnswer(PrintChosenPicture().message); }

}  // namespace crayvelle
