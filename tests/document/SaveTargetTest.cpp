// Saving writes to what the target really is: through links, into devices
// and pipes, keeping the file's mode, owner and other names.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include "DocumentSamples.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge::test {
namespace {

namespace fs = std::filesystem;

class SaveTarget : public ::testing::Test {
protected:
    SaveTarget() {
        doc.setPrompter(&prompter);
        buildSampleDocument(doc);
    }

    // The names in the test's folder, to see that no temporary file stays.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    TempDir dir;
    ScriptedPrompter prompter;
    TableDocument doc;
};

#if !defined(_WIN32)

TEST_F(SaveTarget, ThroughALinkToItsTarget) {
    const std::string real = dir.write("real.xml", "old");
    fs::create_directory(dir.file("links"));
    fs::create_symlink("../real.xml", dir.file("links/doc.xml"));
    ASSERT_TRUE(doc.saveDocument(dir.file("links/doc.xml")));
    EXPECT_TRUE(fs::is_symlink(dir.file("links/doc.xml")));
    EXPECT_EQ(readFile(real), sampleDocumentXml());
    EXPECT_EQ(names(), (std::vector<std::string>{"links", "real.xml"}));

    // A link to a file not yet there creates the file.
    fs::create_symlink("new.xml", dir.file("dangling.xml"));
    ASSERT_TRUE(doc.saveDocument(dir.file("dangling.xml")));
    EXPECT_TRUE(fs::is_symlink(dir.file("dangling.xml")));
    EXPECT_EQ(readFile(dir.file("new.xml")), sampleDocumentXml());
}

TEST_F(SaveTarget, KeepsModeAndEveryNameOfTheFile) {
    const std::string path = dir.write("doc.xml", "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(doc.saveDocument(path));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    if (::geteuid() == 0) {
        // Saved by the superuser, a user's file stays the user's.
        ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
        ASSERT_TRUE(doc.saveDocument(path));
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }

    fs::create_hard_link(path, dir.file("other-name.xml"));
    doc.tables().front()->Name = "changed";
    ASSERT_TRUE(doc.saveDocument(path));
    EXPECT_EQ(readFile(dir.file("other-name.xml")), readFile(path));
    EXPECT_NE(readFile(path).find("<Name>changed</Name>"), std::string::npos);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_EQ(names(), (std::vector<std::string>{"doc.xml", "other-name.xml"}));
}

TEST_F(SaveTarget, NewFileGetsTheUsualMode) {
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(doc.saveDocument(dir.file("new.xml")));
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("new.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(SaveTarget, WritesIntoAPipe) {
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reading end is open first, so that the save need not wait; the
    // document fits the pipe's buffer.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(doc.saveDocument(pipe));
    std::string received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
    ::close(reader);
    EXPECT_EQ(received, sampleDocumentXml());
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(names(), (std::vector<std::string>{"pipe"}));
}

TEST_F(SaveTarget, WritesIntoADevice) {
    // A null device of the test's own, so that a failure harms nothing.
    const std::string device = dir.file("null");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make a device node";
    ASSERT_TRUE(doc.saveDocument(device));
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(names(), (std::vector<std::string>{"null"}));
}

TEST_F(SaveTarget, ReadOnlyFileIsRefusedAsItsOpenWouldFail) {
    const std::string path = dir.write("doc.xml", "old bytes");
    ::chmod(path.c_str(), 0444);
    prompter.expect(strings::OpenOutputFailed, Answer::Ok);
    EXPECT_FALSE(doc.saveDocument(path));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.asked().at(0).text, "Error opening output file");
    EXPECT_EQ(readFile(path), "old bytes");
    EXPECT_EQ(names(), (std::vector<std::string>{"doc.xml"}));
}

#endif

TEST_F(SaveTarget, LongNamesAndOldLeftoversDoNotStopASave) {
    // 250 characters: a temporary name built from it would pass the usual
    // limit of 255.
    const std::string name = std::string(246, 'n') + ".xml";
    ASSERT_TRUE(doc.saveDocument(dir.file(name)));
    ASSERT_TRUE(doc.saveDocument(dir.file(name)));
    EXPECT_EQ(readFile(dir.file(name)), sampleDocumentXml());

    // Temporary files that earlier runs left behind, under any names.
    for (int i = 0; i < 120; ++i) {
        dir.write(".doc.xml.lf" + std::to_string(i) + ".tmp", "");
        dir.write(".lootforge-" + std::to_string(i), "");
    }
    const std::size_t before = names().size();
    ASSERT_TRUE(doc.saveDocument(dir.file("doc.xml")));
    EXPECT_EQ(readFile(dir.file("doc.xml")), sampleDocumentXml());
    EXPECT_EQ(names().size(), before + 1);
}

}  // namespace
}  // namespace lootforge::test
