/*
 * Checks the text formats of the patch lists, the decision about which files a patch has to fetch,
 * and the publisher that writes the lists. The parsers turn text into file records, which are
 * turned back into full-list text so that they can be compared as a whole. The decision is tested
 * with small lists and real files under the Resources folder, because it looks at the disk as well
 * as at the records.
 */
#include "base/io/file.h"
#include "net/patch/lists/patch_publisher.h"
#include "net/patch/lists/resource_lists.h"
#include "net/patch/update/download_set.h"
#include "tests/net/patch/patch_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::Pair;
using ResourceLists = PatchTest;

TEST_F(ResourceLists, ReadsEachFormatAndSkipsWhatIsBroken) {
    // Spaces, a byte order mark, Windows line ends and surplus fields are tolerated, and a missing
    // version or index becomes empty or 0. Of two lines for "a" the first counts. Lines with too
    // few fields, a size or version that is no number, or an index too large for 32 bits are
    // dropped.
    EXPECT_EQ(FullList::ToText(FullList::Parse("\xEF\xBB\xBF"
                                               "a|m|1024|1\nb/c|m| 5 |2|1.2.7\r\nd|m|1|1|7|3|extra\n\na|again|1|1\n"
                                               "few|m|1\nsize|m|x|1\nversion|m|1|1|1.x\nindex|m|1|1|1|9999999999\n")),
              "a|m|1024|1||0\nb/c|m|5|2|1.2.7|0\nd|m|1|1|7|3\n");

    const DownloadFileMap update =
        UpdateList::Parse("a|m|1|1\n #version 1.2.7 \r\nb|m|1024|1|5\nb|again|1|1\nfew|m|1\n#version bad\n");
    EXPECT_EQ(FullList::ToText(update), "a|m|1|1||0\nb|m|1024|1|1.2.7|5\n");
    // The last number of 1.2.7.
    EXPECT_EQ(update.at("b").ver, 7);
    EXPECT_THROW(UpdateList::Parse("#version 1.0.x\na|m|1|1\n"), FormatException);

    // Here the later record of a name wins, unlike in the full list, so "a" ends with m1 and
    // version 1.0.3.
    EXPECT_EQ(FullList::ToText(TemporaryList::Parse("a,old,1,1.0.2;;few,m,1;bad,m,1,x;a,m1,10,1.0.3;b,m2,20,1.0.3")),
              "a|m1|10|1|1.0.3|0\nb|m2|20|1|1.0.3|0\n");
    // The later record wins here too, and the third field may be absent, as for "b".
    EXPECT_THAT(BackgroundList::Parse("a;old;1\n\nfew\nb;m2\na;m1;1\n"), ElementsAre(Pair("a", "m1"), Pair("b", "m2")));
}

TEST_F(ResourceLists, SkipsNamesThatLeaveTheFolder) {
    // Backslashes count as separators too, and a path that first goes down and then climbs out is
    // refused as well.
    for (const std::string name : {"../a", "/etc/a", "a/../../b", "a\\..\\..\\b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FullList::Parse(name + "|m|1|1").empty());
        EXPECT_TRUE(UpdateList::Parse(name + "|m|1|1").empty());
        EXPECT_TRUE(TemporaryList::Parse(name + ",m,1,1").empty());
        EXPECT_TRUE(BackgroundList::Parse(name + ";m;1").empty());
    }
}

TEST_F(ResourceLists, WorksOutWhatAPatchNeeds) {
    enum Place { NOWHERE, SAME, OTHER };
    struct Case {
        const char* name;
        Place cached, local, inside;
        const char* onDisk;
        int type;
        /// "fetch", "verified" or "skip", and what is on the disk afterwards.
        const char* outcome;
    };
    // The places say whether the list of fetched files, the local list and the package have the
    // wanted content, other content, or no record. A leftover that would hide a good packaged file
    // is deleted, and so is an outdated file before its replacement is fetched. A part of the
    // wanted file, such as "n" of "new", stays on disk so that the download can resume.
    const Case cases[] = {
        {"new", NOWHERE, NOWHERE, OTHER, nullptr, 1, "fetch missing"},
        {"packaged", NOWHERE, NOWHERE, SAME, nullptr, 1, "skip missing"},
        {"packaged, but hidden", NOWHERE, NOWHERE, SAME, "ol", 1, "skip missing"},
        {"for later", NOWHERE, OTHER, NOWHERE, "old", 2, "skip missing"},
        {"changed", NOWHERE, OTHER, SAME, "old", 1, "fetch missing"},
        {"unchanged", NOWHERE, SAME, NOWHERE, "new", 1, "skip new"},
        {"lost", NOWHERE, SAME, NOWHERE, nullptr, 1, "fetch missing"},
        {"half fetched", NOWHERE, SAME, NOWHERE, "n", 1, "fetch n"},
        {"fetched earlier", SAME, OTHER, NOWHERE, "new", 1, "verified new"},
        {"cleaned away", SAME, NOWHERE, NOWHERE, nullptr, 1, "fetch missing"},
        {"fetched, but outdated", OTHER, NOWHERE, NOWHERE, "old", 1, "fetch missing"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const auto list = [&](Place place) {
            return place == NOWHERE ? DownloadFileMap()
                                    : DownloadFileMap{{item.name, Listed(item.name, place == SAME ? "new" : "old")}};
        };
        if (item.onDisk)
            data.Write(std::string("Resources/") + item.name, item.onDisk);
        // Belongs to an earlier version and is intact, so it must not show up in the download
        // list.
        data.Write("Resources/older", "x");
        const DownloadFile wanted = Listed(item.name, "new", "1.0.5", item.type);
        DownloadFileMap local = list(item.local);
        // The 4 is compared with the last number of a file's version: 1.0.4 counts as already
        // installed, 1.0.5 as new.
        const auto set = DownloadSet::Calculate({{item.name, wanted}, {"older", Listed("older", "x", "1.0.4")}},
                                                {4, list(item.inside), list(item.cached), local});
        // "new" has 3 bytes. A file that was fetched earlier stays in the list but leaves nothing
        // to load, and that tells "verified" from "fetch". The half-fetched file still counts with
        // its full 3 bytes.
        const char* verdict = set.downloadList.empty() ? "skip " : set.RemainingSize() == 3 ? "fetch " : "verified ";
        EXPECT_EQ(verdict + Local(item.name), item.outcome);
        // Calculate also updates the local list. It takes over the wanted record, except for a
        // file that the package already has and the local list did not mention.
        EXPECT_EQ(local.GetOrDefault(item.name) == wanted, item.inside != SAME || item.local != NOWHERE);
    }

    // A file of an earlier version that has gone, or has the wrong size, is fetched again; one for later is not.
    for (const char* onDisk : {"", "xx"}) {
        File::Delete(data.PathOf("Resources/older"));
        if (*onDisk)
            data.Write("Resources/older", onDisk);
        DownloadFileMap local;
        const auto set = DownloadSet::Calculate(
            {{"older", Listed("older", "x", "1.0.4")}, {"for later", Listed("for later", "x", "1.0.4", 2)}},
            {4, {}, {}, local});
        // Asserted, because the next line reads the first element.
        ASSERT_EQ(set.downloadList.size(), 1u);
        EXPECT_EQ(set.downloadList[0].name, "older");
        EXPECT_TRUE(local.contains("older"));
    }
}

TEST_F(ResourceLists, AnUpdateListIsUsedOnlyWhenItIsWhole) {
    const DownloadFileMap files{{"a.bundle", Listed("a.bundle", "a", "1.0.2")}, {"b", Listed("b", "bb", "1.0.3")}};
    const std::string list = UpdateList::ToText(files);
    // The text without its first line, which holds the digest of everything after it.
    const std::string body = list.substr(list.find('\n') + 1);
    // Gives a text a matching digest, so that a failure must come from its content.
    const auto sealed = [](const std::string& text) { return "#md5 " + Md5::HexOf(AsBytes(text)) + "\n" + text; };
    const std::string described = FullList::ToText(files);
    EXPECT_EQ(FullList::ToText(UpdateList::ParseChecked(list)), described);
    EXPECT_EQ(FullList::ToText(UpdateList::Parse(list)), described);
    EXPECT_EQ(FullList::ToText(UpdateList::ParseChecked(sealed(body + "\n\n"))), described);
    EXPECT_TRUE(UpdateList::ParseChecked("").empty());

    const auto flipped = [&](std::size_t at) {
        std::string text = list;
        // Changes the lowest bit of one character, which makes "|" a "}", for example.
        text[at] ^= 1;
        return text;
    };
    const std::size_t record = list.find("a.bundle");
    // The flips hit a separator, the first digit of a file's digest, a name, and the second digit
    // of the list's own digest, which begins at position 5. The rest lose the last character, lack
    // the digest line, or are no list at all.
    const std::string broken[] = {
        flipped(list.find('|', record)),
        flipped(list.find('|', record) + 1),
        flipped(record),
        flipped(6),
        list.substr(0, list.size() - 1),
        body,
        "<html><body>502 Bad Gateway</body></html>",
        // Sealed as it is, but a line is no file, or a version does not end in a number.
        sealed(body + "x|m|1\n"),
        sealed(body + "x|m|size|1\n"),
        sealed("#version 1.0.x\na|m|1|1\n"),
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        EXPECT_THROW(UpdateList::ParseChecked(text), FormatException);
    }
}

TEST_F(ResourceLists, PublisherKeepsBackgroundFilesOutOfThePackageAndRefusesWhatCannotBeFetched) {
    package.Write("a.bundle", "a");
    package.Write("maps/late_b.bundle", "b");
    // The pattern matches "late_b.bundle" inside "maps", so it applies to the file name and not to
    // the whole path.
    PatchPublisher::WriteLists(package.Path(), "1.0.2", {}, "late_*");
    EXPECT_EQ(package.Read("insidelist.txt"), "a.bundle|0cc175b9c0f1b6a831c399e269772661|1|1|1.0.2|0\n");
    EXPECT_EQ(FullList::Parse(package.Read("filelist.txt")).at("maps/late_b.bundle").tpe, 2);

    EXPECT_THROW(PatchPublisher::WriteLists(package.Path(), "1.0"), ArgumentException);
    package.Write("a.bundle", "");
    // The file was rewritten after the lists were made, so publishing it under the old record is
    // refused.
    EXPECT_THROW(PatchPublisher::WriteCdn(package.Path(), "1.0.2", cdn.files.Path()), InvalidOperationException);
    EXPECT_THROW(PatchPublisher::WriteLists(package.Path(), "1.0.3"), ArgumentException);
}

}  // namespace
}  // namespace velk::test
