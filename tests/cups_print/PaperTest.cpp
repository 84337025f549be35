/*
 * Checks how SystemPaper picks Letter or A4 from an optional variable and a papersize file written
 * to a temporary folder.
 */
#include "backends/cups_print/Paper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

struct PaperCase {
    std::optional<std::string> variable;
    std::optional<std::string> file;
    const char* paper;
};

// A variable that is set beats the file, but an empty one counts as unset. Unknown names such as
// legal give A4.
const PaperCase kPapers[] = {
    {std::nullopt, "letter\n", "Letter"},
    {std::nullopt, "# the paper of this computer\n  Letter \n", "Letter"},
    {std::nullopt, "a4\n", "A4"},
    {std::nullopt, "legal\n", "A4"},
    {std::nullopt, "", "A4"},
    {std::nullopt, std::nullopt, "A4"},
    {"letter", "a4\n", "Letter"},
    {"a4", "letter\n", "A4"},
    {"", "letter\n", "Letter"},
};

TEST(SystemPaper, IsLetterOnlyWhereTheVariableOrElseThePapersizeFileSaysSo) {
    for (const PaperCase& c : kPapers) {
        test::TempFolder folder;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // SystemPaper reads it.
        if (c.file) std::ofstream(folder / "papersize") << *c.file;
        EXPECT_EQ(SystemPaper(c.variable, folder / "papersize").name, c.paper)
            << "variable " << c.variable.value_or("unset") << ", file " << c.file.value_or("missing");
    }
}

}  // namespace
}  // namespace crayvelle
