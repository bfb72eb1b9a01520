// Saving: the file is replaced only by a complete new one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include "DocumentSamples.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

namespace fs = std::filesystem;

// Saves a sample document under good and bad conditions and checks three things: the bytes on
// disk, the prompt shown to the user, and the state left in the document. The fixture builds the
// document and connects a scripted prompter to it. A failure test first announces the prompt it
// expects, then saves, then confirms that the prompt was used up and reads its text and detail.
class SaveDocument : public ::testing::Test {
protected:
    SaveDocument() {
        doc.setPrompter(&prompter);
        buildSampleDocument(doc);
        // Set by hand so that the tests can see that neither a good nor a failed save clears it.
        doc.modified = true;
    }

    // Counts the direct entries only: a subfolder counts as one, whatever it holds. A leftover
    // temporary file would raise the number.
    std::size_t filesIn(const std::string& folder) {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }

    TempDir dir;
    // Declared before the document, which is given its address, so it is destroyed after the
    // document.
    ScriptedPrompter prompter;
    TableDocument doc;
};

TEST_F(SaveDocument, ReplacesTheWholeFileAndLeavesTheStateToTheCaller) {
    // If the old content is longer than the new and the save did not cut it off, a tail of x
    // characters would remain and the comparison would fail.
    const std::string path = dir.write("doc.xml", std::string(50000, 'x'));
    ASSERT_TRUE(doc.saveDocument(path));
    EXPECT_EQ(readFile(path), sampleDocumentXml());
    EXPECT_EQ(filesIn(dir.path()), 1u);  // no temporary file left behind
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.path, "");
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(SaveDocument, MissingFolderIsReportedAsOpenFailure) {
    prompter.expect(strings::OpenOutputFailed, Answer::Ok);
    EXPECT_FALSE(doc.saveDocument(dir.file("no/such/folder/doc.xml")));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.asked().at(0).text, "Error opening output file");
    EXPECT_EQ(prompter.asked().at(0).detail, dir.file("no/such/folder/doc.xml") + ": No such file or directory");
    EXPECT_EQ(prompter.asked().at(0).owner, PromptOwner::NoOwner);
    EXPECT_TRUE(doc.modified);
    // Nothing may be created on the way to the failure, neither the missing folders nor a
    // temporary file.
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

#if !defined(_WIN32)  // Windows limits whole paths rather than names, and reports them otherwise
TEST_F(SaveDocument, OverLongNameIsReportedWithItsReason) {
    // The name has 304 characters with its extension, above the usual limit of 255.
    const std::string path = dir.file(std::string(300, 'n') + ".xml");
    prompter.expect(strings::OpenOutputFailed, Answer::Ok);
    EXPECT_FALSE(doc.saveDocument(path));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.asked().at(0).text, "Error opening output file");
    EXPECT_EQ(prompter.asked().at(0).detail, path + ": File name too long");
}
#endif

TEST_F(SaveDocument, FolderTargetIsReportedAsOpenFailureAndLeftAlone) {
    // A folder cannot be opened for writing, nor replaced by a file.
    const std::string target = dir.file("doc.xml");
    dir.write("doc.xml/keep.txt", "kept");
    prompter.expect(strings::OpenOutputFailed, Answer::Ok);
    EXPECT_FALSE(doc.saveDocument(target));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.asked().at(0).detail, target + ": Is a directory");
    EXPECT_EQ(readFile(dir.file("doc.xml/keep.txt")), "kept");
    EXPECT_EQ(filesIn(dir.path()), 1u);
    EXPECT_TRUE(doc.modified);
}

#if !defined(_WIN32)
TEST_F(SaveDocument, FailedWriteIsReported) {
    // A full device of the test's own: every write fails.
    const std::string device = dir.file("full");
    // Making a device node needs privileges that an ordinary user lacks, so the test is skipped
    // there.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "cannot make a device node";
    prompter.expect(strings::WriteOutputFailed, Answer::Ok);
    EXPECT_FALSE(doc.saveDocument(device));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.asked().at(0).text, "Error writing output file");
    EXPECT_EQ(prompter.asked().at(0).detail, device + ": No space left on device");
    EXPECT_EQ(filesIn(dir.path()), 1u);
    EXPECT_TRUE(doc.modified);
}
#endif

TEST_F(SaveDocument, ReadOnlyFolderKeepsTheOldFile) {
    const std::string folder = dir.file("ro");
    const std::string path = dir.write("ro/doc.xml", "old bytes");
    // The file itself stays writable; only its folder refuses new entries, which a replacement
    // file would need.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    // The superuser passes over permission bits. If the probe can be created, the failure cannot
    // be provoked, so the permissions are restored and the test is skipped.
    if (std::ofstream(dir.file("ro/probe")).is_open()) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        GTEST_SKIP() << "folder permissions are not enforced for this user";
    }
    prompter.expect(strings::OpenOutputFailed, Answer::Ok);
    EXPECT_FALSE(doc.saveDocument(path));
    // Restored before the checks, so that the temporary folder can be removed even if one of them
    // fails.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.asked().at(0).detail, path + ": Permission denied");
    EXPECT_EQ(readFile(path), "old bytes");
    EXPECT_TRUE(doc.modified);
}

}  // namespace
}  // namespace lootforge::test
