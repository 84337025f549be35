/*
 * Adds a second step to saving, from the store's file to the browser's storage, and reports
 * failure of either.
 */
#include "backends/web/IndexedDbPreferences.h"

#include <emscripten.h>

namespace crayvelle {

namespace {

// clang-format off
EM_JS(void, WriteDataFolder, (), {
    Module.crayvelleStorage.Write(true);
});

EM_JS(int, DataFolderFailing, (), {
    return Module.crayvelleStorage.Failing() ? 1 : 0;
});
// clang-format on

}  // namespace

void IndexedDbPreferences::Save() {
    // Must come first, so the folder already holds the new file when the page writes it.
    store.Save();
    WriteDataFolder();
}

bool IndexedDbPreferences::SavesFailing() const { return store.SavesFailing() || DataFolderFailing() != 0; }

}  // namespace crayvelle
