/*
 * Checks how the editor's menu reads, applies and saves three choices, knob mode, knob sensitivity
 * and window size, in one small JSON file. A test either puts bytes at the settings path and
 * builds a new editor, which reads them, or sends a menu id to handleMenuResult, which applies the
 * choice and rewrites the file; then it compares the menu's fields and the file's raw bytes. The
 * window size acts through JUCE's global scale factor, which the whole process shares, so editors
 * influence one another. Two scope guards change the process itself, its file size limit and its
 * user, and must end before the results are checked. The nesting check that protects the parser is
 * also tested directly, without an editor.
 */
#include "FileWrites.h"
#include "TestEnvironment.h"

#include "EditorSettings.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

using namespace MenuTesting;

namespace
{
// The exact bytes of a saved default file: CRLF line ends, two spaces of indent and no line end
// after the closing brace.
const std::string defaultFile = "{\r\n"
                                "  \"knob_mode\": \"linear\",\r\n"
                                "  \"knob_sensitivity\": \"normal\",\r\n"
                                "  \"gui_size\": \"m\"\r\n"
                                "}";

// The old file goes first because appendData would add to it. create() makes the file even for
// empty content, which the case of an empty file needs. A failed ASSERT leaves only this helper,
// not the calling test.
void writeSettings(const std::string& bytes)
{
    settingsFile().getParentDirectory().createDirectory();
    settingsFile().deleteFile();
    ASSERT_TRUE(settingsFile().create());
    ASSERT_TRUE(settingsFile().appendData(bytes.data(), bytes.size()));
}

// Keys come in the order in which they were set, so joining them also checks the order a save
// would write.
juce::StringArray keysOf(juce::DynamicObject& settings)
{
    juce::StringArray keys;
    for (const auto& property : settings.getProperties())
        keys.add(property.name.toString());
    return keys;
}

// Lowers the largest file this process may write; the kernel then cuts every write short,
// for root as well. The signal it would raise is ignored, as the write's error is enough.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights. The limit holds for the whole process, test output to a
    // file included, so keep the scope as short as the one save under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Must come before the limit is lowered: the default action of SIGXFSZ ends the process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undoes the steps in reverse, so the signal is still ignored for as long as the low limit is
    // in force.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};
} // namespace

class SettingsFile : public EditorTest
{
protected:
    // The settings a new editor reads from the file as it stands.
    struct Read
    {
        // These are menu ids, not indices: 1 and 2 are linear and circular; 3, 4 and 5 are normal,
        // medium and low; 6 to 11 are the sizes from xs to xxl.
        int knobMode, knobSensitivity, guiSize;
        // The process-wide factor after construction, for example 0.8 for id 6, 1.0 for id 8 and
        // 2.0 for id 11.
        float scale;
    };

    Read readByNewEditor()
    {
        juce::Desktop::getInstance().setGlobalScaleFactor(1.25f); // none of ours: shows a re-apply
        // The new editor is built before the assignment lets go of the old one, so both exist for
        // a moment. From here on menu() means the new editor's menu.
        editor = makeEditor(*processor);
        return {menu().knobMode, menu().knobSensitivity, menu().guiSize,
                juce::Desktop::getInstance().getGlobalScaleFactor()};
    }
};

// The settings object is filled with the defaults in memory, yet neither the file nor its folder
// may appear before the user chooses something.
TEST_F(SettingsFile, DefaultsWithoutAFileAndNoFileUntilAChoice)
{
    EXPECT_EQ(menu().knobMode, 1);
    EXPECT_EQ(menu().knobSensitivity, 3);
    EXPECT_EQ(menu().guiSize, 8);
    EXPECT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);
    for (auto* knob : editor->knobs)
    {
        EXPECT_EQ(knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        // The pixels of mouse travel for the normal setting; medium is 290 and low is 370.
        EXPECT_EQ(knob->getMouseDragSensitivity(), 215);
    }
    EXPECT_EQ(keysOf(*menu().settings).joinIntoString(","), "knob_mode,knob_sensitivity,gui_size");
    EXPECT_EQ(menu().settings->getProperty("knob_mode").toString(), "linear");
    EXPECT_EQ(menu().settings->getProperty("knob_sensitivity").toString(), "normal");
    EXPECT_EQ(menu().settings->getProperty("gui_size").toString(), "m");
    EXPECT_FALSE(settingsFile().exists());
    EXPECT_FALSE(settingsFile().getParentDirectory().exists());
}

TEST_F(SettingsFile, PathIsTheApplicationDataFolderWithOurNameAppended)
{
    EXPECT_EQ(menu().settingsPath,
              juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getFullPathName() +
                  "/PellmarAudio/settings.json");
    // Also guards the test run: the path must lie in the tests' own home folder, not in that of
    // whoever runs them.
    EXPECT_TRUE(menu().settingsPath.startsWith(homeFolder().getFullPathName()));
}

// The five lines, line ends included, take 3 + 26 + 33 + 19 + 1 = 82 bytes. A change of indent,
// line end or key order shows here first.
TEST_F(SettingsFile, DefaultFileIsExactly82Bytes)
{
    menu().saveSettings();
    const auto bytes = readBytes(settingsFile());
    EXPECT_EQ(bytes, defaultFile);
    EXPECT_EQ(bytes.size(), 82u);
}

TEST_F(SettingsFile, ChoosingCircularRewritesTheWholeFile)
{
    menu().handleMenuResult(2);
    EXPECT_EQ(readBytes(settingsFile()), "{\r\n"
                                         "  \"knob_mode\": \"circular\",\r\n"
                                         "  \"knob_sensitivity\": \"normal\",\r\n"
                                         "  \"gui_size\": \"m\"\r\n"
                                         "}");
    // Choices add up: the file after the second of these still holds the circular mode chosen
    // earlier and the size from the first.
    menu().handleMenuResult(11);
    menu().handleMenuResult(4);
    EXPECT_EQ(readBytes(settingsFile()), "{\r\n"
                                         "  \"knob_mode\": \"circular\",\r\n"
                                         "  \"knob_sensitivity\": \"medium\",\r\n"
                                         "  \"gui_size\": \"xxl\"\r\n"
                                         "}");
}

TEST_F(SettingsFile, WhatANewEditorReadsFromTheFile)
{
    // An unknown or non-string value costs only its own setting, while text that cannot be parsed,
    // nests too deeply or is too long costs them all: the deep value case names size s and still
    // gives 8. In the padded cases the text around the spaces is 18 bytes, so subtracting 18 hits
    // the limit exactly and subtracting 17 passes it by one.
    const struct
    {
        const char* what;
        std::string content;
        // In the order mode, sensitivity, size, scale. The defaults are 1, 3, 8 and 1.0.
        Read expected;
    } cases[] = {
        {"all three",
         R"({"knob_mode": "circular", "knob_sensitivity": "low", "gui_size": "xs"})",
         {2, 5, 6, 0.8f}},
        {"medium and large", R"({"knob_sensitivity": "medium", "gui_size": "l"})", {1, 4, 9, 1.1f}},
        {"only the size", R"({"gui_size": "xl"})", {1, 3, 10, 1.5f}},
        {"other order, extra keys",
         R"({"zoom": 3, "gui_size": "xxl", "knob_mode": "circular", "x": {}})",
         {2, 3, 11, 2.0f}},
        {"letter case differs",
         R"({"knob_mode": "Circular", "knob_sensitivity": "LOW", "gui_size": "XL"})",
         {1, 3, 8, 1.0f}},
        {"numbers, not strings",
         R"({"knob_mode": 2, "knob_sensitivity": 5, "gui_size": 11})",
         {1, 3, 8, 1.0f}},
        {"values of other kinds",
         R"({"knob_mode": ["circular"], "knob_sensitivity": null, "gui_size": true})",
         {1, 3, 8, 1.0f}},
        {"an array", R"(["circular", "low", "xl"])", {1, 3, 8, 1.0f}},
        {"the word nonsense", "nonsense", {1, 3, 8, 1.0f}},
        {"nothing", "", {1, 3, 8, 1.0f}},
        {"cut short", R"({"knob_mode": "circular", "gui_si)", {1, 3, 8, 1.0f}},
        {"the file as written", defaultFile, {1, 3, 8, 1.0f}},
        {"nested deeper than JUCE's parser can take",
         std::string(200000, '[') + std::string(200000, ']'),
         {1, 3, 8, 1.0f}},
        {"a deep value", R"({"gui_size": "s", "x": )" + std::string(100000, '{'), {1, 3, 8, 1.0f}},
        {"deep brackets behind a single-quoted quote",
         R"({"knob_mode": '"', "x": )" + std::string(1000000, '[') + std::string(1000000, ']') + "}",
         {1, 3, 8, 1.0f}},
        {"deep brackets between single-quoted quotes",
         R"(['"',)" + std::string(200000, '[') + std::string(200000, ']') + R"(,'"'])",
         {1, 3, 8, 1.0f}},
        {"single-quoted values, which JUCE reads",
         R"({"knob_mode": 'circular', "gui_size": 'l'})",
         {2, 3, 9, 1.1f}},
        {"padded to the size limit",
         R"({"gui_size": "xl")" + std::string(PMA::EditorSettings::maxSettingsFileBytes - 18, ' ') + "}",
         {1, 3, 10, 1.5f}},
        {"one byte past the size limit",
         R"({"gui_size": "xl")" + std::string(PMA::EditorSettings::maxSettingsFileBytes - 17, ' ') + "}",
         {1, 3, 8, 1.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The file must be in place before the editor is built, since the settings are read at
        // construction.
        writeSettings(c.content);
        const auto read = readByNewEditor();
        EXPECT_EQ(read.knobMode, c.expected.knobMode);
        EXPECT_EQ(read.knobSensitivity, c.expected.knobSensitivity);
        EXPECT_EQ(read.guiSize, c.expected.guiSize);
        EXPECT_EQ(read.scale, c.expected.scale);
        EXPECT_EQ(readBytes(settingsFile()), c.content) << "reading leaves the file as it was";
    }
}

TEST_F(SettingsFile, ASaveWritesExactlyTheThreeKeysInTheirOrder)
{
    // Longer than what replaces it: nothing of it may remain after the new text.
    writeSettings(R"({"extra": 1, "gui_size": "xl", "knob_mode": "circular"})" + std::string(400, ' '));
    // The fixture's editor was built before this file existed and still holds the defaults;
    // without a new one the save would lose circular and xl.
    editor = makeEditor(*processor);
    // Changes only the sensitivity. The other two values must come through from the file, while
    // the unknown key is dropped.
    menu().handleMenuResult(5);
    EXPECT_EQ(readBytes(settingsFile()), "{\r\n"
                                         "  \"knob_mode\": \"circular\",\r\n"
                                         "  \"knob_sensitivity\": \"low\",\r\n"
                                         "  \"gui_size\": \"xl\"\r\n"
                                         "}");
}

TEST_F(SettingsFile, AnyBytesGiveValidSettingsAndAreLeftAlone)
{
    // A fixed seed, so a failing round number names the same bytes in the next run.
    juce::Random random(20240611);
    const std::string seeds[] = {defaultFile, R"({"knob_mode": "circular", "gui_size": "xxl"})"};
    for (int round = 0; round < 300; ++round)
    {
        std::string bytes;
        // Even rounds are pure noise of 0 to 299 bytes. Odd rounds damage a seed: 1, 5, 9 take the
        // first one and 3, 7, 11 the second.
        if (round % 2 == 0)
        {
            bytes.resize(static_cast<size_t>(random.nextInt(300)));
            for (auto& b : bytes)
                b = static_cast<char>(random.nextInt(256));
        }
        else
        {
            // Small damage to a real file reaches deeper into the parser than noise does.
            bytes = seeds[round % 4 == 1 ? 0 : 1];
            // Runs one to four times: a start value of 1 is lowered to 0 and passes once, then -1
            // ends the loop. Two hits may fall on the same byte.
            for (int hits = 1 + random.nextInt(4); --hits >= 0;)
                bytes[static_cast<size_t>(random.nextInt(static_cast<int>(bytes.size())))] =
                    static_cast<char>(random.nextInt(256));
        }
        SCOPED_TRACE(round);
        writeSettings(bytes);
        const auto read = readByNewEditor();
        EXPECT_TRUE(read.knobMode == 1 || read.knobMode == 2);
        EXPECT_TRUE(read.knobSensitivity >= 3 && read.knobSensitivity <= 5);
        EXPECT_TRUE(read.guiSize >= 6 && read.guiSize <= 11);
        // Whatever the file held, the settings in memory have exactly the known keys, so a later
        // save cannot carry foreign ones along.
        EXPECT_EQ(keysOf(*menu().settings).size(), 3);
        EXPECT_EQ(readBytes(settingsFile()), bytes);
    }
}

TEST_F(SettingsFile, OnlyASmallRegularFileIsReadAndNothingAtThePathChanges)
{
    const auto path = settingsFile();
    const std::string pathName = path.getFullPathName().toStdString();
    path.getParentDirectory().createDirectory();
    const auto elsewhere = homeFolder().getChildFile("elsewhere.json");
    ASSERT_TRUE(elsewhere.replaceWithText(R"({"knob_mode": "circular", "gui_size": "xl"})"));

    // A link to a regular file is followed.
    ASSERT_EQ(symlink(elsewhere.getFullPathName().toRawUTF8(), pathName.c_str()), 0);
    auto read = readByNewEditor();
    EXPECT_EQ(read.knobMode, 2);
    EXPECT_EQ(read.guiSize, 10);

    // Valid JSON whose one known key comes last: if the file were taken, the size would read 10
    // and not the default 8.
    std::string manyKeys = "{";
    for (int i = 0; i < 100000; ++i)
        manyKeys += "\"k" + std::to_string(i) + "\": \"v\", ";
    manyKeys += R"("gui_size": "xl"})";

    const struct
    {
        const char* what;
        // Puts one kind of object at the path, which must be free, hence the unlink before the
        // call. An ASSERT in here leaves only the lambda; the lstat after the call then stops the
        // test if nothing was made.
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(pathName.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", pathName.c_str()), 0); }},
        {"a link to a folder",
         [&] { ASSERT_EQ(symlink(homeFolder().getFullPathName().toRawUTF8(), pathName.c_str()), 0); }},
        {"a dangling link", [&] { ASSERT_EQ(symlink("/nonexistent/settings.json", pathName.c_str()), 0); }},
        {"100 000 keys in 1.9 MB", [&] { writeSettings(manyKeys); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::unlink(pathName.c_str());
        c.make();
        struct stat before = {};
        // lstat describes a link itself, not its target, so it works for the dangling link and
        // would notice a link replaced by a file.
        ASSERT_EQ(lstat(pathName.c_str(), &before), 0);

        // A read that blocks on the FIFO would hang the test: a writer stands by to free it.
        std::promise<void> built;
        // A plain bool is enough: the other thread writes it and this one reads it only after
        // join().
        bool freed = false;
        // No ASSERT may stand between here and join(): it would return early and destroy a running
        // thread object, which ends the process.
        std::thread standby(
            [&, done = built.get_future()]
            {
                if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
                    return;
                freed = true;
                // With O_NONBLOCK the open fails at once when nobody reads the FIFO. If a reader
                // is stuck in its open, this lets it go on, and the close gives it an end of file.
                const int fd = ::open(pathName.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            });
        read = readByNewEditor();
        // Must come before join(), or the standby thread would wait out its five seconds in every
        // case.
        built.set_value();
        standby.join();

        EXPECT_FALSE(freed) << "reading blocked";
        EXPECT_EQ(read.knobMode, 1);
        EXPECT_EQ(read.guiSize, 8);
        EXPECT_EQ(read.scale, 1.0f);
        struct stat after = {};
        ASSERT_EQ(lstat(pathName.c_str(), &after), 0);
        // The mode also contains the file type, so a FIFO or link turned into a regular file would
        // show here.
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtime, before.st_mtime);
    }
    ::unlink(pathName.c_str());
}

// Reading a folder gives the defaults. Saving may remove what stands in its way only when nothing
// is lost by it.
TEST_F(SettingsFile, AFolderWithContentAtTheFilesPathStaysAnEmptyOneMakesWayForTheFile)
{
    const auto folder = settingsFile();
    ASSERT_TRUE(folder.createDirectory());
    ASSERT_TRUE(folder.getChildFile("keep").replaceWithText("mine"));

    const auto read = readByNewEditor();
    EXPECT_EQ(read.knobMode, 1);
    EXPECT_EQ(read.guiSize, 8);

    menu().handleMenuResult(2);
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_EQ(folder.getChildFile("keep").loadFileAsString(), "mine");
    // Only the folder itself is there, so the failed save left no temporary file beside it.
    EXPECT_EQ(folder.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ(menu().knobMode, 2) << "the choice stays in force in the open editor";

    // An empty folder would block every save for good: it goes, and the file takes its place.
    folder.deleteRecursively();
    ASSERT_TRUE(folder.createDirectory());
    // The new editor also takes the mode back from 2 to 1, so the choice below is a real change.
    EXPECT_EQ(readByNewEditor().knobMode, 1);
    menu().handleMenuResult(2);
    ASSERT_TRUE(folder.existsAsFile());
    EXPECT_NE(readBytes(folder).find("\"circular\""), std::string::npos);
}

TEST_F(SettingsFile, TheFirstSaveMakesTheMissingFoldersAndReplacesAFileInTheFoldersPlace)
{
    // Two levels up, so that the save has to make more than the last folder of the path.
    const auto config = settingsFile().getParentDirectory().getParentDirectory();
    config.deleteRecursively();
    menu().handleMenuResult(7);
    EXPECT_NE(readBytes(settingsFile()).find("\"gui_size\": \"s\""), std::string::npos);

    settingsFile().getParentDirectory().deleteRecursively();
    // A plain file now bears the folder's name; the save has to put a folder in its place.
    settingsFile().getParentDirectory().replaceWithText("in the way");
    // Goes back from size s to m. The other two were never changed, so the result is the default
    // file byte for byte.
    menu().handleMenuResult(8);
    EXPECT_TRUE(settingsFile().getParentDirectory().isDirectory());
    EXPECT_EQ(readBytes(settingsFile()), defaultFile);
}

TEST_F(SettingsFile, AFailedWriteKeepsTheOldFileWhole)
{
    menu().handleMenuResult(2);
    const auto before = readBytes(settingsFile());
    // The default's 82 bytes and two more, as "circular" is two letters longer than "linear".
    ASSERT_EQ(before.size(), 84u);
    {
        // The new text would take 86 bytes, so it breaks off after 40. Writing straight over the
        // old file would leave it cut short.
        FileSizeLimit limit(40);
        menu().handleMenuResult(11);
    }
    EXPECT_EQ(readBytes(settingsFile()), before);
    EXPECT_EQ(menu().guiSize, 11) << "the choice stays in force in the open editor";
    EXPECT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 2.0f);
    // No half-written temporary file is left beside it.
    EXPECT_EQ(settingsFile().getParentDirectory().getNumberOfChildFiles(juce::File::findFiles), 1);

    // With the limit lifted the same choice is made again: it must be saved although the menu
    // already stands at that value.
    menu().handleMenuResult(11);
    EXPECT_NE(readBytes(settingsFile()).find("\"xxl\""), std::string::npos);
}

namespace
{
// Runs a piece of code as a user without root's rights (nobody), so that folder permissions
// count; without root there is nothing to drop. Effective ids only: root takes them back.
class AsUnprivilegedUser
{
public:
    static constexpr uid_t nobody = 65534;

    AsUnprivilegedUser()
    {
        if (geteuid() != 0)
            return;
        // The group goes first: once the user id is no longer 0, the process may not change its
        // group any more.
        dropped = setegid(nobody) == 0 && seteuid(nobody) == 0;
    }
    ~AsUnprivilegedUser()
    {
        // Acts only if the rights were really dropped. The user id comes back first, because
        // setting the group needs root's rights again.
        if (geteuid() != 0 && wasRoot)
        {
            [[maybe_unused]] const auto uid = seteuid(0);
            [[maybe_unused]] const auto gid = setegid(0);
        }
    }
    // True for a run without root as well, since there was nothing to drop; false only if root
    // could not give up its rights.
    bool ok() const { return !wasRoot || dropped; }
    // A copy's destructor would take the rights back while the first object is still in scope.
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

private:
    // Set by its initialiser before the constructor's body runs, so it records the user from
    // before the drop.
    bool wasRoot = geteuid() == 0;
    bool dropped = false;
};

std::string pathOf(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}
} // namespace

TEST_F(SettingsFile, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace)
{
    const auto top = juce::File::createTempFile("kolbrin-settings-folder");
    ASSERT_TRUE(top.createDirectory());
    const auto folder = top.getChildFile("PellmarAudio");
    const auto file = folder.getChildFile("settings.json");
    const bool root = geteuid() == 0;
    const uid_t user = root ? AsUnprivilegedUser::nobody : geteuid();
    // Longer than the new text, so a write in place that did not also shorten the file would leave
    // spaces behind.
    const std::string old = R"({"gui_size": "xl"})" + std::string(300, ' ');

    const struct
    {
        const char* what;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileMode;
        // Whether the new text must have reached the file; otherwise the old bytes must still be
        // there. The sticky case is skipped without root, so its value counts only for root.
        bool written;
    } cases[] = {
        // A folder the user may not write: no temporary file can be made beside the file.
        {"read-only folder, the user's file", 0555, user, 0644, true},
        // A shared folder with the sticky bit: a new file can be made there, but another user's
        // file cannot be renamed over, only written.
        {"sticky folder, another user's writable file", 01777, 0, 0666, root},
        {"read-only folder, read-only file", 0555, user, 0444, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!root && c.fileOwner != user)
            continue; // a file of another user needs root to be made
        ASSERT_TRUE(folder.createDirectory());
        // Lets the unprivileged user pass through to the folder inside.
        ASSERT_EQ(chmod(pathOf(top).c_str(), 0755), 0);
        ASSERT_TRUE(file.replaceWithText(old));
        ASSERT_EQ(chown(pathOf(file).c_str(), c.fileOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(chmod(pathOf(file).c_str(), c.fileMode), 0);
        // Comes last: once the folder is read-only, a user without root's rights could no longer
        // create the file in it.
        ASSERT_EQ(chmod(pathOf(folder).c_str(), c.folderMode), 0);

        // Points the open editor's menu at the new path without reading it, so its settings are
        // still the defaults. That is why the written text has size m although the old file says
        // xl.
        menu().settingsPath = file.getFullPathName();
        {
            // Covers only the save. When the block ends, even through the ASSERT, root's rights
            // are back for the checks and the clean-up.
            AsUnprivilegedUser unprivileged;
            ASSERT_TRUE(unprivileged.ok()) << "cannot drop root's rights here";
            menu().handleMenuResult(2);
        }

        const auto bytes = readBytes(file);
        if (c.written)
            EXPECT_EQ(bytes, "{\r\n  \"knob_mode\": \"circular\",\r\n  \"knob_sensitivity\": \"normal\",\r\n"
                             "  \"gui_size\": \"m\"\r\n}");
        else
            EXPECT_EQ(bytes, old);
        EXPECT_EQ(folder.getNumberOfChildFiles(
                      juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
                  1);
        // Looks for hidden names, which the count above leaves out.
        EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles, ".*"), 0)
            << "no temporary file left behind";
        struct stat info = {};
        ASSERT_EQ(stat(pathOf(file).c_str(), &info), 0);
        // Tells most in the sticky case: a file made anew and renamed over would belong to the
        // user who saved, not to root.
        EXPECT_EQ(info.st_uid, c.fileOwner) << "still the same file";

        // Without root, the folder's content can be deleted only once the folder is writable
        // again. The next case needs to start without it.
        ASSERT_EQ(chmod(pathOf(folder).c_str(), 0755), 0);
        folder.deleteRecursively();
    }
    top.deleteRecursively();
}

TEST_F(SettingsFile, AnUnreachableFolderWritesNothingAndFailsQuietly)
{
    // Not even root can make folders under /proc.
    menu().settingsPath = "/proc/self/kolbrin-test/PellmarAudio/settings.json";
    // The save cannot succeed, but the choice must still take effect in the menu.
    menu().handleMenuResult(2);
    EXPECT_FALSE(juce::File(menu().settingsPath).exists());
    EXPECT_EQ(menu().knobMode, 2);
}

TEST_F(SettingsFile, ModeAndSensitivityActOnEveryKnobButVerticalSlidersKeepTheirStyle)
{
    auto* vertical = new juce::Slider(juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    editor->knobs.add(vertical);
    // Mixes the two groups so that each choice must leave the other group alone: after 4 and 2 the
    // mode is circular at 290 pixels, 5 makes it 370, 1 returns to linear at 370, and 3 ends at
    // 215.
    for (int id : {4, 2, 5, 1, 3})
    {
        SCOPED_TRACE(id);
        menu().handleMenuResult(id);
        EXPECT_EQ(vertical->getSliderStyle(), juce::Slider::LinearVertical);
        // Only the editor's own three knobs change style; the added slider at index 3 is checked
        // above.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(editor->knobs[i]->getSliderStyle(), menu().knobMode == 2
                                                              ? juce::Slider::Rotary
                                                              : juce::Slider::RotaryHorizontalVerticalDrag);
        const int pixels = menu().knobSensitivity == 5 ? 370 : menu().knobSensitivity == 4 ? 290 : 215;
        // The sensitivity, unlike the style, reaches the vertical slider too.
        for (auto* knob : editor->knobs)
            EXPECT_EQ(knob->getMouseDragSensitivity(), pixels);
    }
}

// The stored mode and sensitivity must be applied to the knobs while the editor is built, not only
// noted in the menu.
TEST_F(SettingsFile, ACircularFileMakesEveryKnobCircularAtConstruction)
{
    writeSettings(R"({"knob_mode": "circular", "knob_sensitivity": "low"})");
    editor = makeEditor(*processor);
    ASSERT_EQ(editor->knobs.size(), 3);
    for (auto* knob : editor->knobs)
    {
        EXPECT_EQ(knob->getSliderStyle(), juce::Slider::Rotary);
        EXPECT_EQ(knob->getMouseDragSensitivity(), 370);
    }
}

TEST_F(SettingsFile, TheSizeIsOneFactorForEveryEditorInTheProcess)
{
    auto secondProcessor = makeProcessor();
    auto second = makeEditor(*secondProcessor);

    // Saves size l to the shared file and sets the global factor, which the first editor follows
    // at once.
    second->menu.handleMenuResult(9);
    EXPECT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 1.1f);
    EXPECT_FLOAT_EQ(editor->getDesktopScaleFactor(), 1.1f);
    EXPECT_FLOAT_EQ(second->getDesktopScaleFactor(), 1.1f);
    EXPECT_EQ(menu().guiSize, 8) << "the other menu keeps its own tick";

    // A size applied without saving stands until the next editor re-applies the stored one.
    menu().setGuiSize(6);
    EXPECT_FLOAT_EQ(second->getDesktopScaleFactor(), 0.8f);
    auto thirdProcessor = makeProcessor();
    // Reads l from the file, as setGuiSize(6) stored nothing, and so brings the two open editors
    // from 0.8 back to 1.1 as well.
    auto third = makeEditor(*thirdProcessor);
    for (auto* e : {editor.get(), second.get(), third.get()})
        EXPECT_FLOAT_EQ(e->getDesktopScaleFactor(), 1.1f);
    EXPECT_EQ(third->menu.guiSize, 9);
}

TEST(SettingsText, NestingGuard)
{
    using PMA::EditorSettings::nestsTooDeeply;
    // Depth counts, not the number of brackets: 32 open at once pass and 33 do not, while a
    // thousand closed pairs never go deeper than 1. Brackets inside a string are text. The quote
    // cases check where a string ends: after an escaped quote it goes on, after an escaped
    // backslash the next quote closes it, and the other kind of quote inside it means nothing. A
    // scanner wrong about that would take the brackets that follow for text.
    const struct
    {
        juce::String text;
        bool tooDeep;
    } cases[] = {
        {"", false},
        {R"({"a": [[[1]]]})", false},
        {juce::String::repeatedString("[", 32), false},
        {juce::String::repeatedString("[", 33), true},
        {juce::String::repeatedString("[]", 1000), false},
        {"\"" + juce::String::repeatedString("[", 100) + "\"", false},
        {R"("\"")" + juce::String::repeatedString("{", 40), true},
        // JUCE's parser also takes single-quoted strings, with the same escapes.
        {"'" + juce::String::repeatedString("[", 100) + "'", false},
        {"'\"'" + juce::String::repeatedString("[", 40), true},
        {"\"'\"" + juce::String::repeatedString("[", 40), true},
        {R"('\'')" + juce::String::repeatedString("[", 40), true},
        {R"("\\")" + juce::String::repeatedString("[", 40), true},
        {R"(['"',)" + juce::String::repeatedString("[", 40) + juce::String::repeatedString("]", 40) +
             R"(,'"'])",
         true},
    };
    // Shows only the first 50 characters, as some of the texts are long.
    for (const auto& c : cases)
        EXPECT_EQ(nestsTooDeeply(c.text), c.tooDeep) << c.text.substring(0, 50);
}
