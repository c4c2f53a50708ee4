// The two small files of the data directory, byte for byte: "timetable" (the title's wait-and-retry
// record, with the frame loop's expiry) and "ip.txt" (the server address line), and the retry popup of a
// refused server entry.
#include "Game/session/ServerSettings.h"
#include "engine/core/Clock.h"
#include "tests/Game/manager/ShellGameFixture.h"
#include "tests/support/InterruptedWrite.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

namespace {

// Builds the expected file independently of the code under test: the flag at byte 0, the end time
// at 1 to 8 and the count at 9 to 12, without padding. The shifts put the low byte first on any
// host; a count of 7 becomes 07 00 00 00.
std::string TimetableBytes(uint8_t active, double endTime, uint32_t count) {
    std::string bytes(13, '\0');
    bytes[0] = static_cast<char>(active);
    uint64_t bits = 0;
    // Copies the bit pattern of the double; a cast would convert its value and lose the fraction.
    std::memcpy(&bits, &endTime, 8);
    for (int i = 0; i < 8; ++i) {
        bytes[1 + i] = static_cast<char>(bits >> (8 * i));
    }
    for (int i = 0; i < 4; ++i) {
        bytes[9 + i] = static_cast<char>(count >> (8 * i));
    }
    return bytes;
}

class GameAddressFilesTest : public ShellTests::ShellGame {
protected:
    // Reads the file anew at each call, so a comparison sees what is on disk at that moment and
    // not what the manager holds.
    std::string Timetable() { return TestSupport::TempDir::Read(m_dir.File("timetable")); }
};

TEST_F(GameAddressFilesTest, TheTimetableIsReadWithTheDataDirectory) {
    struct Case {
        std::string bytes;
        bool active;
        double endTime;
        uint32_t count;
    };
    // The short cases are cut from this record: 5 bytes hold the flag and four bytes of the end
    // time, 9 bytes hold the flag and the whole end time but no count.
    const std::string full = TimetableBytes(1, 1234.5, 7);
    // The cases share one manager, so a short file must also reset what the case before it loaded:
    // the second expects a count of 0 right after a 7. The flag 2 shows that a value other than 1
    // counts as active too.
    const Case cases[] = {
        {full, true, 1234.5, 7},
        // Five bytes: the flag and half an end time; the fields not read whole stay 0.
        {full.substr(0, 5), true, 0, 0},
        {full.substr(0, 9), true, 1234.5, 0},
        {"", false, 0, 0},
        {TimetableBytes(2, -1.0, 0xFFFFFFFF), true, -1.0, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        m_dir.Write("timetable", c.bytes);
        // Setting the directory is what triggers the read, so the file has to be written first,
        // even though the path stays the same.
        Manager().SetDataDirectory(m_dir.Path().c_str());
        EXPECT_EQ(Manager().IsTimetableActive(), c.active) << c.bytes.size();
        EXPECT_EQ(Manager().GetTimetableEndTime(), c.endTime) << c.bytes.size();
        EXPECT_EQ(Manager().GetTimetableExpiredCount(), c.count) << c.bytes.size();
    }
}

TEST_F(GameAddressFilesTest, WaitsLastTenSecondsThreeTimesThenSixty) {
    StartGame();
    Engine::Clock::SetTestTime(1000.0);
    // The count of expired waits picks the length: 0 to 2 give ten seconds, 3 and above give
    // sixty. The cases 2 and 3 sit on either side of the border.
    const struct {
        uint32_t count;
        double wait;
    } cases[] = {{0, 10.0}, {1, 10.0}, {2, 10.0}, {3, 60.0}, {9, 60.0}};
    for (const auto& c : cases) {
        // Sets only the count; the wait itself then has to turn the flag on and set the end time.
        Manager().SetTimetable(0, 0, c.count);
        Manager().StartTimetableWait();
        EXPECT_TRUE(Manager().IsTimetableActive());
        EXPECT_EQ(Manager().GetTimetableEndTime(), 1000.0 + c.wait) << c.count;
        // The count goes into the file unchanged: starting a wait does not raise it, only an
        // expiry does.
        EXPECT_EQ(Timetable(), TimetableBytes(1, 1000.0 + c.wait, c.count)) << c.count;
    }
    Manager().ClearTimetable();
    EXPECT_EQ(Timetable(), TimetableBytes(0, 0, 0));
    EXPECT_EQ(Manager().GetTimetableExpiredCount(), 0u);
    Manager().StartTimetableWait();
    // The last case left a count of 9, which would have given 1060; after the clearing the count
    // is 0, so the end is 1000 + 10.
    EXPECT_EQ(Manager().GetTimetableEndTime(), 1010.0) << "a successful login makes the next wait short";
}

TEST_F(GameAddressFilesTest, FilesThatDoNotOpenChangeNoFileAndClearNothing) {
    StartGame();
    Engine::Clock::SetTestTime(50.0);
    // A folder in the file's place cannot be opened for writing.
    ASSERT_EQ(::mkdir(m_dir.File("timetable").c_str(), 0700), 0);
    Manager().SetTimetable(1, 77.0, 4);
    Manager().ClearTimetable();
    // A clearing that cannot write its file leaves the values in memory alone too, so flag and
    // count are still those set above.
    EXPECT_TRUE(Manager().IsTimetableActive());
    EXPECT_EQ(Manager().GetTimetableExpiredCount(), 4u);
    Manager().StartTimetableWait();
    // The kept count of 4 selects the long wait: 50 + 60.
    EXPECT_EQ(Manager().GetTimetableEndTime(), 110.0) << "the wait runs without its file";
}

TEST_F(GameAddressFilesTest, TheExpiryOnTheTitleOpensTheFailureBoxOnceAndLeavesTheFile) {
    StartGame();
    // With patching turned off, starting the patch leaves the resources ready at once, the state
    // in which the expiry is tested here.
    Manager().SetResourcePatchEnabled(false);
    Manager().StartResourcePatch();
    ASSERT_TRUE(Manager().AreResourcesReady());
    Engine::Clock::SetTestTime(2000.0);
    // One expired wait so far, so the next lasts ten seconds and ends at 2010.
    Manager().SetTimetable(0, 0, 1);
    Manager().StartTimetableWait();
    const std::string written = Timetable();

    GameFrame(0.0);
    EXPECT_TRUE(TestSupport::Bridge().messageBoxes.empty()) << "not yet";
    // Moves the clock to 2010.5, just past the end.
    Engine::Clock::AdvanceTestTime(10.5);
    GameFrame(0.0);
    // The second frame after the end must not open another box; the comparison below is with the
    // whole list of boxes.
    GameFrame(0.0);
    using Box = TestSupport::NativeBridgeRecorder::MessageBox;
    EXPECT_EQ(TestSupport::Bridge().messageBoxes,
              (std::vector<Box>{{"msgbox_fail_login_server_title", "msgbox_fail_login_server_msg",
                                 "msgbox_ok_btn", "", "", "", false}}));
    EXPECT_FALSE(Manager().IsTimetableActive());
    // The expiry raises the count from 1 to 2, in memory only: the file still holds the running
    // wait with count 1.
    EXPECT_EQ(Manager().GetTimetableExpiredCount(), 2u);
    EXPECT_EQ(Timetable(), written) << "the expiry does not write the file";
}

TEST_F(GameAddressFilesTest, TheAddressFileIsOneOwnerOnlyLineWithoutNewline) {
    StartGame();
    Manager().SaveServerAddress("h", 12005, "u", "p", "n");
    EXPECT_EQ(TestSupport::TempDir::Read(m_dir.File("ip.txt")), "h 12005 u p n");
    struct stat info {};
    ASSERT_EQ(::stat(m_dir.File("ip.txt").c_str(), &info), 0);
    // The mask leaves the permission bits, since st_mode also carries the file type.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // An older file with wider rights is narrowed when it is written again.
    ASSERT_EQ(::chmod(m_dir.File("ip.txt").c_str(), 0644), 0);
    // A port of -1 is written as it stands; the save does not check its range.
    Manager().SaveServerAddress("host", -1, "a", "b", "c");
    ASSERT_EQ(::stat(m_dir.File("ip.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(TestSupport::TempDir::Read(m_dir.File("ip.txt")), "host -1 a b c");
}

// A writer cut off after a few bytes (a crash, a full disk) leaves each file as it was, whole.
TEST_F(GameAddressFilesTest, AnInterruptedWriteLeavesTheOldFileWhole) {
    StartGame();
    const std::string oldTimetable = TimetableBytes(1, 99.0, 3);
    const std::string oldAddress = "h 1 olduser oldpass oldname";
    m_dir.Write("timetable", oldTimetable);
    m_dir.Write("ip.txt", oldAddress);
    // Reads the old timetable into the manager, so the wait started below comes from a count of 3
    // and would write different bytes.
    Manager().SetDataDirectory(m_dir.Path().c_str());
    // With 0 not a single byte gets through; with 4 the write breaks off inside the data, as both
    // files are longer than that.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{4}}) {
        ASSERT_TRUE(TestSupport::RunWriterCutAfter(limit, [&] {
            // The new line is longer than the old one and differs from it, so a write in place
            // would show in the comparison.
            Manager().SaveServerAddress("h", 12005, "a-much-longer-user-id", "a-longer-password", "name");
            Manager().StartTimetableWait();
        }));
        EXPECT_EQ(TestSupport::TempDir::Read(m_dir.File("ip.txt")), oldAddress) << limit;
        EXPECT_EQ(Timetable(), oldTimetable) << limit;
    }
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a test for a prefix. The dot at its end lets the two files
        // themselves pass and catches only names that go on after it, as a temporary file's would.
        EXPECT_TRUE(name.rfind("ip.txt.", 0) != 0 && name.rfind("timetable.", 0) != 0)
            << "left behind: " << name;
    }
}

// A word with white space would shift the words read back: the save is refused and the old line kept.
TEST_F(GameAddressFilesTest, WordsTheLineCannotHoldAreRefused) {
    StartGame();
    // The line that has to survive has port 1, while the refused saves use port 2, so a save that
    // got through would show in the port as well.
    Manager().SaveServerAddress("h", 1, "u", "p", "n");
    // An empty word before one that is not would shift it as well.
    const std::string cases[][4] = {
        {"h", "u", "pass word", "n"}, {"h", "u", "p", "two\tnames"}, {"h", "", "p", "n"},
        {"h", "u\nx", "p", "n"},      {"", "u", "p", "n"},           {"h", "u", "", "n"},
    };
    // Each row is host, user, password and name. Written out, "pass word" would be read back as
    // the password "pass" and the name "word".
    for (const auto& c : cases) {
        Manager().SaveServerAddress(c[0], 2, c[1], c[2], c[3]);
        EXPECT_EQ(TestSupport::TempDir::Read(m_dir.File("ip.txt")), "h 1 u p n")
            << c[1] << "|" << c[2] << "|" << c[3];
    }
}

// Empty words at the end are written (a first start has no password or character name yet) and read back
// as their placeholders.
TEST_F(GameAddressFilesTest, EmptyWordsAtTheEndAreWritten) {
    StartGame();
    const struct {
        const char* user;
        const char* password;
        const char* name;
        const char* line;
    } cases[] = {{"u", "", "", "h 1 u  "}, {"u", "p", "", "h 1 u p "}, {"", "", "", "h 1   "}};
    for (const auto& c : cases) {
        // The separators are written even when nothing follows them: one given word of the three
        // leaves two spaces at the end, none leaves three.
        Manager().SaveServerAddress("h", 1, c.user, c.password, c.name);
        EXPECT_EQ(TestSupport::TempDir::Read(m_dir.File("ip.txt")), c.line);
    }
}

TEST_F(GameAddressFilesTest, ReadingKeepsTheWordsButTakesTheServerFromTheSettings) {
    StartGame();
    // Taken before the first load, as the expected host and port for every line read below.
    const std::string settingsHost = Manager().GetServerHost();
    const int settingsPort = ServerSettings::GetInstance().GetGameServerPort();

    // Recognisable starting values, so that a load which touches any of them without a file is
    // noticed.
    std::string host = "keep";
    int port = 5;
    std::string user = "u0";
    std::string password = "p0";
    std::string name = "n0";
    Manager().LoadServerAddress(host, port, user, password, name);
    EXPECT_EQ(std::vector<std::string>({host, std::to_string(port), user, password, name}),
              std::vector<std::string>({"keep", "5", "u0", "p0", "n0"}))
        << "no file: nothing is touched";

    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // Any white space separates the words, and a sixth word is ignored. In the last case 300
    // letters are cut to 255, and the 45 left over must not spill into the password, which is
    // still the 255 p.
    const Case cases[] = {
        {"a 1 b c d", {"b", "c", "d"}},
        {"a\t1\n b   c d trailing", {"b", "c", "d"}},
        {"a 1 b", {"b", "password", "characterName"}},
        // A port that is no number ends the reading.
        {"a x b c d", {"userID", "password", "characterName"}},
        {"", {"userID", "password", "characterName"}},
        // Words longer than their fields are cut to them.
        {std::string(60, 'h') + " 1 " + std::string(300, 'u') + " " + std::string(256, 'p') + " n",
         {std::string(255, 'u'), std::string(255, 'p'), "n"}},
    };
    // The variables keep their values from one case to the next, so an expected placeholder must
    // really be written by the load: the third case follows one that ended with the name "d".
    for (const Case& c : cases) {
        m_dir.Write("ip.txt", c.line);
        Manager().LoadServerAddress(host, port, user, password, name);
        // The host and port in the line are read past but not used.
        EXPECT_EQ(host, settingsHost) << c.line;
        EXPECT_EQ(port, settingsPort) << c.line;
        EXPECT_EQ((std::vector<std::string>{user, password, name}), c.words) << c.line.substr(0, 20);
    }
}

TEST_F(GameAddressFilesTest, TheServerEnterFailPopupNamesItsRetryButton) {
    // Written before the game starts, so that the popup finds its text under this key.
    WriteTexts("ux/message_text.txt", {{"server_enter_fail_plz_retry", "Please retry"}});
    StartGame();
    Manager().ShowServerEnterFailPopup();
    Engine::PointerTo<Game::UINode> layout = OpenRoot("ui_popup_server_request.vyu");
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->FindNode("btn_server_connection__3", true));
    // The button is renamed and not copied: the plain name must be gone once the one with the
    // suffix exists.
    EXPECT_FALSE(layout->FindNode("btn_server_connection", true));
    EXPECT_EQ(layout->FindNode("txt_formation", true)->GetText(), Engine::UTF8ToU32String("Please retry"));
}

} // namespace
