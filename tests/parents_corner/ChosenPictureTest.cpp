// The chosen picture in the corner: the child's pictures as the gallery lists them, started
// afresh or deleted after a yes, and put back exactly by the undo until the corner is left.
#include <gtest/gtest.h>

#include "backends/image_codecs/PngCodec.h"
#include "canvas/Base64.h"
#include "tests/parents_corner/CornerRun.h"

namespace crayvelle::test {
namespace {

// Works the parents' corner through its button handlers and compares the whole preference store
// and the in-memory files with copies taken before the corner opened. The fixture seeds one
// picture in progress and one camera photo, copies both stores, then opens the scene and passes
// the gate, so a test begins on an open corner. Tests step to a picture by its key, ask, answer
// yes or no, and undo; equality with the copies shows that nothing was lost, left behind or
// touched by the way. Two switches, one on the preferences and one on the files, make writing fail
// partway through a test.
constexpr const char* kPhoto = "/data/MyPicture_2_05-11-21.jpg";

class ChosenPicture : public ::testing::Test {
protected:
    ChosenPicture() {
        PngCodec codec;
        std::vector<std::uint8_t> grey(1024 * 576 * 4, 90);
        // Sets the alpha byte of each pixel to 255. Left at 90, the grey laid over white would
        // come out near 197, and the check for 90, 90, 90, 255 would fail.
        for (std::size_t alpha = 3; alpha < grey.size(); alpha += 4) grey[alpha] = 255;
        run.preferences.SetString("PaintingList1", EncodeBase64(grey));
        run.preferences.SetString("PaintingList1.recovery", "a copy");
        run.preferences.SetInt("PaintingList1.savedAt", 7);
        run.preferences.SetString("PaintingList1.thumb", "small");
        run.preferences.SetString("PaintingList1.log", "strokes");
        run.preferences.SetString("PaintingList1.unreadable", "old");
        // The values beside the picture are strings, an int and a float on purpose, so an undo
        // that put them all back as text would not match the copy.
        run.preferences.SetFloat("PaintingList1.unreadable-2", 0.5f);
        // This key begins with "PaintingList1" but has no dot after it, so a removal that matched
        // on the bare prefix would wrongly take it.
        run.preferences.SetString("PaintingList10", "not this picture's");
        run.preferences.SetInt("Theme", 2);
        run.AddCameraPicture("MyPicture_2_05-11-21.jpg", codec.DecodeFile(CRAYVELLE_SOURCE_DIR "/assets/pages/page1.png"));
        // The stamp's key carries the number but not the date. Its 9 is above the other picture's
        // 7, which puts the photo first in the list.
        run.preferences.SetInt("MyPicture_2.savedAt", 9);
        // Taken after the seeding and before the scene opens, so a value written merely by opening
        // the corner or passing the gate would also show as a difference.
        before = run.preferences.Values();
        photo = run.files.written.at(kPhoto);
        run.Open("ParentsCorner");
        run.PassGate();
    }
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        // The state is kept in a local because Corner() returns a temporary; looping straight over
        // a part of it would leave the loop reading destroyed data.
        const nlohmann::json corner = run.Corner();
        for (const auto& picture : corner["pictures"]) keys.push_back(picture["key"]);
        return keys;
    }
    // Presses the next arrow until the chosen index points at the key. A full round without
    // finding it fails at the assertion instead of looping for ever, but that assertion only
    // leaves this helper, so the test itself goes on.
    void Choose(const std::string& key) {
        for (std::size_t i = 0; Keys()[static_cast<std::size_t>(run.Corner()["chosen"].get<int>())] != key; ++i) {
            ASSERT_LT(i, Keys().size()) << "no picture " << key;
            run.Call("OnNextPictureButtonClicked");
        }
    }

    CornerRun run;
    std::map<std::string, MemoryPreferencesStore::Value> before;
    std::vector<std::uint8_t> photo;
};

TEST_F(ChosenPicture, ListsTheChildsPicturesNewestFirstAndTheArrowsGoRound) {
    EXPECT_EQ(Keys(), (std::vector<std::string>{"MyPicture_2_05-11-21.jpg", "PaintingList1"}));
    EXPECT_EQ(run.Corner()["chosen"], 0);
    // With two pictures, going back from index 0 wraps to 1, and the next arrow later wraps from 1
    // to 0.
    run.Call("OnPreviousPictureButtonClicked");
    EXPECT_EQ(run.Corner()["chosen"], 1);
    const Texture& chosen = *run.Controller<ParentsCornerManager>().ChosenPicture();
    EXPECT_EQ(chosen.Width(), 1024);
    EXPECT_EQ(chosen.ReadPixel(5, 5), (PixelColor{90, 90, 90, 255})) << "the canvas on white, as the child sees it";
    run.Call("OnNextPictureButtonClicked");
    EXPECT_EQ(run.Corner()["chosen"], 0);
}

TEST_F(ChosenPicture, StartAfreshAsksFirstAndNoLeavesEverything) {
    Choose("PaintingList1");
    run.Call("OnStartAfreshButtonClicked");
    EXPECT_EQ(run.Corner()["question"], "startAfresh");
    EXPECT_TRUE(run.Object("UI/ConfirmPanel").Shown());
    run.Call("OnConfirmNoButtonClicked");
    EXPECT_TRUE(run.Corner()["question"].is_null());
    EXPECT_EQ(run.preferences.Values(), before);
    run.Call("OnDeleteButtonClicked");
    EXPECT_TRUE(run.Corner()["question"].is_null()) << "a picture in progress is started afresh, not deleted";
}

TEST_F(ChosenPicture, StartAfreshTakesTheEntryAndEverythingBesideItAndUndoPutsItBackExactly) {
    Choose("PaintingList1");
    run.Call("OnStartAfreshButtonClicked");
    run.Call("OnConfirmYesButtonClicked");
    // Ten keys were seeded and seven belong to the picture, so three must remain: PaintingList10,
    // Theme and the photo's stamp. Comparing whole maps catches both a companion left behind and a
    // neighbour taken.
    std::map<std::string, MemoryPreferencesStore::Value> expected = before;
    for (const char* key : {"PaintingList1", "PaintingList1.recovery", "PaintingList1.savedAt", "PaintingList1.thumb",
                            "PaintingList1.log", "PaintingList1.unreadable", "PaintingList1.unreadable-2"})
        expected.erase(key);
    EXPECT_EQ(run.preferences.Values(), expected) << "nothing else is touched";
    EXPECT_EQ(Keys(), (std::vector<std::string>{"MyPicture_2_05-11-21.jpg"}));
    EXPECT_EQ(run.Corner()["undoCount"], 1);
    run.Call("OnUndoButtonClicked");
    EXPECT_EQ(run.preferences.Values(), before) << "each value back, of its own kind";
    EXPECT_EQ(Keys().size(), 2u);
    EXPECT_EQ(run.Corner()["undoCount"], 0);
}

TEST_F(ChosenPicture, DeleteRemovesTheCameraFileAndItsStampAndUndoWritesTheSameBytesBack) {
    Choose("MyPicture_2_05-11-21.jpg");
    run.Call("OnStartAfreshButtonClicked");
    EXPECT_TRUE(run.Corner()["question"].is_null()) << "a camera picture is deleted, not started afresh";
    run.Call("OnDeleteButtonClicked");
    EXPECT_EQ(run.Corner()["question"], "delete");
    run.Call("OnConfirmYesButtonClicked");
    EXPECT_FALSE(run.files.written.contains(kPhoto));
    EXPECT_FALSE(run.preferences.HasKey("MyPicture_2.savedAt"));
    EXPECT_TRUE(run.preferences.HasKey("PaintingList1"));
    run.Call("OnUndoButtonClicked");
    // Compares the stored JPEG bytes, not the pixels, so the undo has to give back the very file
    // that was deleted.
    EXPECT_EQ(run.files.written.at(kPhoto), photo);
    EXPECT_EQ(run.preferences.Values(), before);
}

TEST_F(ChosenPicture, LeavingTheCornerMakesItFinal) {
    Choose("PaintingList1");
    run.Call("OnStartAfreshButtonClicked");
    run.Call("OnConfirmYesButtonClicked");
    run.Call("OnLeaveCornerButtonClicked");
    run.Frames(1);
    run.Load("ParentsCorner");
    // Loading the scene again brings the gate back, so the sum has to be answered once more.
    run.PassGate();
    EXPECT_EQ(run.Corner()["undoCount"], 0);
    // With nothing left to undo the handler must do nothing; the entry stays gone.
    run.Call("OnUndoButtonClicked");
    EXPECT_FALSE(run.preferences.HasKey("PaintingList1"));
    EXPECT_FALSE(run.Object("UI/CornerPanel/Columns/PictureColumn/Undo").Shown());
}

TEST_F(ChosenPicture, AStoreThatCannotBeWrittenChangesNothingAndSaysSo) {
    Choose("PaintingList1");
    // Switched on only now, so the seeding and the opening wrote normally and the failure meets
    // the removal behind the yes.
    run.preferences.failing = true;
    run.Call("OnStartAfreshButtonClicked");
    run.Call("OnConfirmYesButtonClicked");
    EXPECT_EQ(run.preferences.Values(), before);
    EXPECT_NE(run.Corner()["problem"].get<std::string>().find("Nothing was changed"), std::string::npos);
    EXPECT_TRUE(run.Object("UI/CornerPanel/Columns/PictureColumn/Message").Shown());
    EXPECT_EQ(run.Corner()["undoCount"], 0);
}

TEST_F(ChosenPicture, AFileThatCannotBeRemovedOrWrittenBackLosesNothing) {
    Choose("MyPicture_2_05-11-21.jpg");
    // This switch stops removal as well as writing, so the yes fails and the photo stays where it
    // was.
    run.files.failWrites = true;
    run.Call("OnDeleteButtonClicked");
    run.Call("OnConfirmYesButtonClicked");
    EXPECT_EQ(run.files.written.at(kPhoto), photo);
    EXPECT_EQ(run.preferences.Values(), before) << "its stamp is back too";
    EXPECT_NE(run.Corner()["problem"].get<std::string>().find("still there"), std::string::npos);

    // The second half lets the delete succeed and makes the undo fail instead. At that moment the
    // kept copy is the only one, so the undo must hold on to it until a later try gets through.
    run.files.failWrites = false;
    run.Call("OnDeleteButtonClicked");
    run.Call("OnConfirmYesButtonClicked");
    run.files.failWrites = true;
    run.Call("OnUndoButtonClicked");
    EXPECT_NE(run.Corner()["problem"].get<std::string>().find("Try the undo again"), std::string::npos);
    EXPECT_EQ(run.Corner()["undoCount"], 1) << "still kept for another try";
    run.files.failWrites = false;
    run.Call("OnUndoButtonClicked");
    EXPECT_EQ(run.files.written.at(kPhoto), photo);
    // The successful undo also clears the problem left by the failed one.
    EXPECT_EQ(run.Corner()["problem"], "");
}

}  // namespace
}  // namespace crayvelle::test
