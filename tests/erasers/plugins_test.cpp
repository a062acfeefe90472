// The plug-in stage and its executors: the log lines, the method order, the
// registry and file entries with their edge cases, links and locked files,
// counting only what was deleted, and stopping.
#include <gtest/gtest.h>

#include "erasers/plugins.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "tests/erasers/eraser_fixture.h"

namespace {

using platform::RegKey;
using platform::RegRoot;
using Strings = std::vector<std::string>;

// The folder scanned for plug-in files; when it is missing the stage writes nothing at all.
const std::string PluginFolder = "C:\\Program Files\\Quillmoor\\Plug-ins\\";
// The AppData value of the fresh machine, so %AppData% entries land under it.
const std::string AppData = "C:\\Documents and Settings\\Owner\\Application Data";

class PluginTest : public EraserTest {
protected:
    // Builds a plug-in file with CRLF line ends: an [Information] section with Description and
    // Selected set to 1 or 0, and a [Method] section only when method is non-empty.
    static void writePlugin(const std::string& name, const std::string& description, const std::string& method,
                            bool selected = true) {
        sim::writeFile(PluginFolder + name, "[Information]\r\nDescription=" + description +
                                                "\r\nSelected=" + (selected ? "1" : "0") + "\r\n" +
                                                (method.empty() ? "" : "[Method]\r\n" + method));
    }
    // Runs the whole plug-in stage with fixed arguments.
    void erase() { ErasePlugins(log(), "DoD", 2); }

    // A failing ASSERT here returns only from this helper, not from the calling test.
    static void setValue(RegRoot root, const std::string& path, const std::string& name) {
        auto key = RegKey::create(root, path);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeString(name, "data"));
    }
    // False also when the key itself is missing.
    static bool hasValue(RegRoot root, const std::string& path, const std::string& name) {
        auto key = RegKey::open(root, path);
        return key && key->hasValue(name);
    }
    static bool hasKey(RegRoot root, const std::string& path) { return RegKey::open(root, path).has_value(); }
    // Any path whose attributes can be read counts, folders included.
    static bool exists(const std::string& path) { return platform::fileAttributes(path).has_value(); }

    // The lines of one plug-in run inside the stage.
    static Strings stageLines(const Strings& pluginLines, bool stopped = false) {
        // The stage header and a blank line come first, then each plug-in's lines; a stopped stage
        // drops its Completed line but keeps the closing blank.
        Strings lines{"Erasing Plug-ins Information ...", ""};
        lines.insert(lines.end(), pluginLines.begin(), pluginLines.end());
        if (!stopped) lines.push_back("Erasing Plug-ins Information ... Completed");
        lines.push_back("");
        return lines;
    }
};

TEST_F(PluginTest, MissingFolderWritesNothing) {
    erase();
    // With no plug-in folder, not even the stage header is written.
    EXPECT_TRUE(lines().empty());
}

TEST_F(PluginTest, SelectedPluginWithoutMethodSection) {
    writePlugin("Viewer.tw", "Picture Viewer recent files", "");
    erase();
    // A selected plug-in with no method section still writes its header, a zero count line using
    // the singular "Byte", and its Completed line.
    EXPECT_EQ(lines(), stageLines({"Picture Viewer recent files ...",
                                   "0 registry entries were erased. 0 files were erased, 0 Byte hard disk space "
                                   "was released.",
                                   "Picture Viewer recent files ... Completed", ""}));
}

// Selection decides, not the extension: x.ini runs, the unselected b.tw does not, a name starting
// with a dot is skipped, and a folder named like a plug-in is ignored.
TEST_F(PluginTest, OnlySelectedEntriesRunWhateverTheirExtensionAndDotNamesAreSkipped) {
    setValue(RegRoot::CurrentUser, "\\Software\\A", "v");
    setValue(RegRoot::CurrentUser, "\\Software\\B", "v");
    setValue(RegRoot::CurrentUser, "\\Software\\C", "v");
    setValue(RegRoot::CurrentUser, "\\Software\\D", "v");
    writePlugin("a.tw", "A", "DelRegValue=HKEY_CURRENT_USER\\Software\\A\\v\r\n");
    writePlugin("b.tw", "B", "DelRegValue=HKEY_CURRENT_USER\\Software\\B\\v\r\n", false);
    writePlugin("x.ini", "C", "DelRegValue=HKEY_CURRENT_USER\\Software\\C\\v\r\n");
    writePlugin(".hidden.tw", "D", "DelRegValue=HKEY_CURRENT_USER\\Software\\D\\v\r\n");
    sim::makeDirectory(PluginFolder + "folder.tw");

    erase();

    EXPECT_FALSE(hasValue(RegRoot::CurrentUser, "\\Software\\A", "v"));
    EXPECT_TRUE(hasValue(RegRoot::CurrentUser, "\\Software\\B", "v"));
    EXPECT_FALSE(hasValue(RegRoot::CurrentUser, "\\Software\\C", "v")) << "x.ini is selected and runs";
    EXPECT_TRUE(hasValue(RegRoot::CurrentUser, "\\Software\\D", "v"));
    const std::string one = "1 registry entries were erased. 0 files were erased, 0 Byte hard disk space was "
                            "released.";
    EXPECT_EQ(lines(), stageLines({"A ...", one, "A ... Completed", "", "C ...", one, "C ... Completed", ""}));
    // Two plug-ins each deleted one value, so the run counter reaches 2.
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 2);
}

TEST_F(PluginTest, MethodsRunInTheirFixedOrderWhateverTheOrderOfTheKeys) {
    // The value lies in the key that DelRegKey deletes: keys first, so the
    // value entry finds nothing and only one entry is counted.
    setValue(RegRoot::CurrentUser, "\\Software\\Vendor\\Recent", "File1");
    // 100 cache bytes plus 28 history bytes give the 128 bytes over 2 files expected below.
    sim::writeFile(AppData + "\\Vendor\\cache\\a.dat", std::string(100, 'a'));
    sim::writeFile(AppData + "\\Vendor\\history.txt", std::string(28, 'h'));
    // Method names appear in mixed letter case and in a different order from the one they run in.
    writePlugin("v.tw", "Vendor",
                "delfiles=%AppData%\\Vendor\\history.txt\r\n"
                "DelFolder=%AppData%\\Vendor\\cache\\*.*\r\n"
                "DelRegValue=HKEY_CURRENT_USER\\Software\\Vendor\\Recent\\File1\r\n"
                "DELREGKEY=HKEY_CURRENT_USER\\Software\\Vendor\\Recent\r\n");

    erase();

    EXPECT_FALSE(hasKey(RegRoot::CurrentUser, "\\Software\\Vendor\\Recent"));
    // DelRegKey removes only the named key; its parent stays.
    EXPECT_TRUE(hasKey(RegRoot::CurrentUser, "\\Software\\Vendor"));
    EXPECT_FALSE(exists(AppData + "\\Vendor\\cache\\a.dat"));
    // DelFolder removes the matching files but keeps the folder itself.
    EXPECT_TRUE(exists(AppData + "\\Vendor\\cache"));
    EXPECT_FALSE(exists(AppData + "\\Vendor\\history.txt"));
    EXPECT_EQ(lines(), stageLines({"Vendor ...",
                                   "1 registry entries were erased. 2 files were erased, 128 Bytes hard disk space "
                                   "was released.",
                                   "Vendor ... Completed", ""}));
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 1);
    EXPECT_EQ(EraseCounters.RunFiles, 2);
    EXPECT_EQ(EraseCounters.RunBytes, 128);
}

// Each case gives the entry, the root, key path and value name it aims at, and whether the target
// should be gone afterwards.
TEST_F(PluginTest, RegistryEntries) {
    struct Case {
        const char* what;
        std::string method;
        RegRoot root;
        std::string path, value;  // what the entry aims at (value empty: the key)
        bool deleted;
    };
    const std::vector<Case> cases = {
        {"root name in small letters", "DelRegKey=hkey_current_user\\Software\\V\\K", RegRoot::CurrentUser,
         "\\Software\\V\\K", "", true},
        {"short root name", "DelRegKey=HKCU\\Software\\V\\K", RegRoot::CurrentUser, "\\Software\\V\\K", "", false},
        {"value of another root", "DelRegValue=HKEY_LOCAL_MACHINE\\Software\\V\\x", RegRoot::LocalMachine,
         "\\Software\\V", "x", true},
        {"value directly below the root", "DelRegValue=HKEY_CURRENT_USER\\x", RegRoot::CurrentUser, "", "x", true},
        {"default value by a trailing backslash", "DelRegValue=HKEY_CURRENT_USER\\Software\\V\\",
         RegRoot::CurrentUser, "\\Software\\V", "", true},
        {"key directly below the root is passed over", "DelRegKey=HKEY_CURRENT_USER\\Software",
         RegRoot::CurrentUser, "\\Software", "", false},
        {"key through a doubled backslash below the root is passed over",
         "DelRegKey=HKEY_CURRENT_USER\\\\Software", RegRoot::CurrentUser, "\\Software", "", false},
        {"key entry with an empty last part does nothing", "DelRegKey=HKEY_CURRENT_USER\\Software\\V\\",
         RegRoot::CurrentUser, "\\Software\\V", "", false},
        {"current config root", "DelRegKey=HKEY_CURRENT_CONFIG\\Software\\V\\K", RegRoot::CurrentConfig,
         "\\Software\\V\\K", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartOnFreshMachine();
        log().clear();
        // An empty path means the value sits directly below the root, so it is written under a
        // lone backslash.
        setValue(c.root, c.path.empty() ? "\\" : c.path, c.value);
        // A subkey below the target, so the key cases delete a key that has content and the value
        // cases can check that the key survives.
        setValue(c.root, c.path + "\\K\\Deeper", "y");  // something below, for the key cases
        writePlugin("p.tw", "P", c.method + "\r\n");

        erase();

        // Key cases check the key and value cases check the value.
        const bool stillThere = c.method.starts_with("DelRegKey") ? hasKey(c.root, c.path)
                                                                   : hasValue(c.root, c.path, c.value);
        EXPECT_EQ(!stillThere, c.deleted);
        EXPECT_EQ(EraseCounters.RunRegistryEntries, c.deleted ? 1 : 0);
        // Deleting a value must leave its key and that key's subkey in place.
        if (c.deleted && c.method.starts_with("DelRegValue")) {
            EXPECT_TRUE(hasKey(c.root, c.path + "\\K"));
        }
    }
}

TEST_F(PluginTest, MissingKeysAndValuesAreNotCounted) {
    setValue(RegRoot::CurrentUser, "\\Software\\V", "present");
    // Two missing keys, one missing value and an empty trailing entry: only the one present value
    // is deleted and counted.
    writePlugin("p.tw", "P",
                "DelRegKey=HKEY_CURRENT_USER\\Software\\V\\NoSuchKey;HKEY_CURRENT_USER\\NoSuch\\Path\\K\r\n"
                "DelRegValue=HKEY_CURRENT_USER\\Software\\V\\absent;HKEY_CURRENT_USER\\Software\\V\\present;\r\n");
    erase();
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 1);
    EXPECT_FALSE(hasValue(RegRoot::CurrentUser, "\\Software\\V", "present"));
}

// DelFiles passes over a read-only file, while DelFolder shreds it and counts its 10 bytes.
TEST_F(PluginTest, ReadOnlyFileIsSkippedByDelFilesAndShreddedByDelFolder) {
    const std::string file = AppData + "\\Vendor\\locked.ini";
    sim::writeFile(file, "0123456789", platform::attr::ReadOnly);
    writePlugin("files.tw", "Files", "DelFiles=%AppData%\\Vendor\\locked.ini\r\n");
    erase();
    EXPECT_TRUE(exists(file));
    EXPECT_EQ(EraseCounters.RunFiles, 0);

    // A fresh machine and a cleared log, so the second half starts from nothing.
    StartOnFreshMachine();
    log().clear();
    sim::writeFile(file, "0123456789", platform::attr::ReadOnly);
    writePlugin("folder.tw", "Folder", "DelFolder=%AppData%\\Vendor\\*.ini\r\n");
    erase();
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(EraseCounters.RunFiles, 1);
    EXPECT_EQ(EraseCounters.RunBytes, 10);
}

TEST_F(PluginTest, DelFolderShredsFilesAndSubfoldersButKeepsTheFolderAndDotNames) {
    const std::string folder = "C:\\Data\\Cache";
    // The hidden 1000-byte file and the 24-byte file in the subfolder give 2 files and 1024 bytes.
    sim::writeFile(folder + "\\a.bin", std::string(1000, 'a'), platform::attr::Hidden);
    sim::writeFile(folder + "\\sub\\b.bin", std::string(24, 'b'));
    sim::writeFile(folder + "\\.keep", "k");
    sim::writeFile(folder + "\\.dotfolder\\c.bin", "c");
    writePlugin("p.tw", "P", "DelFolder=C:\\Data\\Cache\\*.*\r\n");

    erase();

    Strings left;
    for (const auto& path : sim::allPaths())
        if (path.starts_with("C:\\Data")) left.push_back(path);
    // The subfolder is gone, while names starting with a dot, files and folders alike, stay with
    // their content.
    EXPECT_EQ(left, (Strings{"C:\\Data", folder, folder + "\\.dotfolder", folder + "\\.dotfolder\\c.bin",
                             folder + "\\.keep"}));
    EXPECT_EQ(EraseCounters.RunFiles, 2);
    EXPECT_EQ(EraseCounters.RunBytes, 1024);
}

TEST_F(PluginTest, TrailingSemicolonChangesNothing) {
    for (const std::string list : {"C:\\Data\\a.txt;C:\\Data\\b.txt", "C:\\Data\\a.txt;C:\\Data\\b.txt;"}) {
        SCOPED_TRACE(list);
        StartOnFreshMachine();
        log().clear();
        sim::writeFile("C:\\Data\\a.txt", "aa");
        sim::writeFile("C:\\Data\\b.txt", "bbb");
        writePlugin("p.tw", "P", "DelFiles=" + list + "\r\n");
        erase();
        EXPECT_FALSE(exists("C:\\Data\\a.txt"));
        EXPECT_FALSE(exists("C:\\Data\\b.txt"));
        // Entry four is the count line, after the stage header, its blank line and the plug-in
        // header; 2 + 3 bytes make 5.
        EXPECT_EQ(lines()[3], "0 registry entries were erased. 2 files were erased, 5 Bytes hard disk space was "
                              "released.");
    }
}

TEST_F(PluginTest, FileEntriesThatNameNothingUsableDoNothing) {
    // Files at the drive's root and in the program's folder: an entry whose
    // variable cannot be looked up, a relative one, and a folder walk of a
    // drive's root (written so, or through "..") reach neither.
    sim::writeFile("C:\\x.tmp", "root");
    sim::writeFile("C:\\Program Files\\Quillmoor\\x.tmp", "program folder");
    sim::writeFile(AppData + "\\a.txt", "a");
    sim::setEnvironmentVariable("USERPROFILE", std::nullopt);
    // USERPROFILE is unset and the Windows folder is empty, so neither variable can expand.
    sim::setWindowsFolder("");
    // In DelFiles, *.txt and a?txt leave a.txt in place, and a trailing backslash leaves an empty
    // last part that names nothing.
    writePlugin("p.tw", "P",
                "DelFolder=%UserProfile%\\*.tmp;%Windows%\\*.tmp;%userprofile%\\*.tmp;\\*.tmp;*.tmp;C:\\*.tmp;"
                "C:\\Temp\\..\\*.tmp\r\n"
                "DelFiles=%AppData%\\*.txt;%AppData%\\a?txt;%UserProfile%\\x.tmp;x.tmp;\\x.tmp;%AppData%\\\r\n");

    erase();

    EXPECT_TRUE(exists("C:\\x.tmp"));
    EXPECT_TRUE(exists("C:\\Program Files\\Quillmoor\\x.tmp"));
    EXPECT_TRUE(exists(AppData + "\\a.txt"));
    EXPECT_EQ(EraseCounters.RunFiles, 0);
}

TEST_F(PluginTest, LinksAreRemovedAndTheirTargetsLeftAlone) {
    sim::writeFile("C:\\Precious\\data.txt", "keep me");
    sim::writeFile("C:\\Data\\Cache\\a.tmp", "a");
    // Two junctions into C:\Precious, one inside the walked folder and one named directly by
    // DelFiles.
    sim::addJunction("C:\\Data\\Cache\\link", "C:\\Precious");
    sim::addJunction("C:\\Data\\named", "C:\\Precious");
    writePlugin("p.tw", "P", "DelFolder=C:\\Data\\Cache\\*.*\r\nDelFiles=C:\\Data\\named\r\n");

    erase();

    EXPECT_EQ(sim::fileContent("C:\\Precious\\data.txt"), "keep me");
    EXPECT_FALSE(exists("C:\\Data\\Cache\\link"));
    EXPECT_FALSE(exists("C:\\Data\\named"));
    EXPECT_FALSE(exists("C:\\Data\\Cache\\a.tmp"));
    // Only a.tmp is counted; both junctions are removed as names.
    EXPECT_EQ(EraseCounters.RunFiles, 1) << "links are not counted";
}

TEST_F(PluginTest, AFileWithFurtherNamesLosesOnlyThisNameUnwrittenAndUncounted) {
    sim::writeFile("C:\\Data\\a.txt", "shared data");
    sim::writeFile("C:\\Data\\Logs\\b.log", "shared log");
    sim::makeDirectory("C:\\Elsewhere");
    // Each file gets a second name outside C:\Data; removing one name must leave the content
    // readable through the other.
    sim::addHardLink("C:\\Data\\a.txt", "C:\\Elsewhere\\a.txt");
    sim::addHardLink("C:\\Data\\Logs\\b.log", "C:\\Elsewhere\\b.log");
    writePlugin("p.tw", "P", "DelFiles=C:\\Data\\a.txt\r\nDelFolder=C:\\Data\\Logs\\*.log\r\n");
    erase();
    EXPECT_FALSE(exists("C:\\Data\\a.txt"));
    EXPECT_FALSE(exists("C:\\Data\\Logs\\b.log"));
    EXPECT_EQ(sim::fileContent("C:\\Elsewhere\\a.txt"), "shared data");
    EXPECT_EQ(sim::fileContent("C:\\Elsewhere\\b.log"), "shared log");
    // Neither file was shredded, so neither is counted.
    EXPECT_EQ(EraseCounters.RunFiles, 0);
}

TEST_F(PluginTest, LockedFileIsNeitherShreddedNorCounted) {
    sim::writeFile("C:\\Data\\held.log", "held open");
    sim::writeFile("C:\\Data\\Logs\\held.log", "held open");
    sim::setFileLocked("C:\\Data\\held.log", true);
    sim::setFileLocked("C:\\Data\\Logs\\held.log", true);
    writePlugin("p.tw", "P", "DelFiles=C:\\Data\\held.log\r\nDelFolder=C:\\Data\\Logs\\*.log\r\n");
    // The stage goes on past both locked files without failing.
    erase();
    EXPECT_EQ(sim::fileContent("C:\\Data\\held.log"), "held open");
    EXPECT_EQ(sim::fileContent("C:\\Data\\Logs\\held.log"), "held open");
    EXPECT_EQ(EraseCounters.RunFiles, 0);
}

TEST_F(PluginTest, StopDuringAPluginSkipsItsLaterMethodsAndLaterPlugins) {
    sim::writeFile("C:\\Data\\a.txt", "aaaa");
    sim::writeFile("C:\\Data\\b.txt", "bbbb");
    setValue(RegRoot::CurrentUser, "\\Software\\V", "x");
    setValue(RegRoot::CurrentUser, "\\Software\\W", "x");
    // DelFolder's first shred notices the stop pressed during its first
    // pass: neither file is deleted, so none is counted, and DelFiles of the
    // same plug-in and the second plug-in do not run.
    writePlugin("a.tw", "First", "DelRegValue=HKEY_CURRENT_USER\\Software\\V\\x\r\nDelFolder=C:\\Data\\*.txt\r\n"
                                 "DelFiles=C:\\Data\\b.txt\r\n");
    writePlugin("b.tw", "Second", "DelRegValue=HKEY_CURRENT_USER\\Software\\W\\x\r\n");
    // Messages are processed for ".", ".." and a.tw, then in DelFolder's first pass.
    sim::atProcessMessages(4, [] { StopRequested = true; });

    erase();

    // The first plug-in writes its header, a count line holding only its deleted value, and a
    // blank line, but no Completed line; the stage's own Completed line is also missing.
    EXPECT_EQ(lines(), stageLines({"First ...",
                                   "1 registry entries were erased. 0 files were erased, 0 Byte hard disk space "
                                   "was released.",
                                   ""},
                                  true));
    EXPECT_TRUE(exists("C:\\Data\\a.txt"));
    EXPECT_TRUE(exists("C:\\Data\\b.txt"));
    // The second plug-in never ran, so W's value is still there.
    EXPECT_TRUE(hasValue(RegRoot::CurrentUser, "\\Software\\W", "x"));
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 1);
    EXPECT_EQ(EraseCounters.RunFiles, 0);
}

}  // namespace
