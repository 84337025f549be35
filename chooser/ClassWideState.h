#pragma once

namespace crayvelle {

// Class-wide values outlive a screen, and runs in one process share them; this puts the picture
// selection and the thumbnail cache back to the values a new process has.
void ResetClassWideState();

}  // namespace crayvelle
