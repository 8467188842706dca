#include <sys/resource.h>
#include <unistd.h>
#include <utime.h>

#include <csignal>

#include "app/modules/main_hero_mod.h"
#include "app/storage/db_utils.h"
#include "app/storage/file_util.h"
#include "app/storage/folder_info.h"
#include "app/storage/folder_mod.h"
#include "app/storage/game_prefs.h"
#include "app/storage/local_save_util.h"
#include "app/storage/streams/base64_util.h"
#include "app/storage/streams/game_stream.h"
#include "app/storage/streams/rc4.h"
#include "app/storage/streams/read_stream.h"
#include "app/storage/streams/stream_tool.h"
#include "base/crypto/md5.h"
#include "base/text/strings.h"
#include "runtime/system/preferences.h"
#include "runtime/system/settings.h"
#include "runtime/system/worker_pool.h"
#include "tests/app/services_test.h"

namespace velk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

struct Storage : test::ServicesTest {
    /// A sparse file.
    void MakeFile(const std::string& name, std::int64_t size, int lastAccess) {
        const std::string path = data.Write(name, "");
        const utimbuf times{lastAccess, 1};
        ASSERT_EQ(truncate(path.c_str(), size) + utime(path.c_str(), &times), 0);
    }

    /// The names of the files below the folder.
    std::string Listing(const std::string& folder) {
        const std::string path = data.PathOf(folder);
        return ReplaceAll(Join(FileUtil::GetFilesFunc(path, "*", 1), " "), path + "/", "");
    }
};

TEST_F(Storage, TrimsTheLeastRecentlyUsedFilesUntilBelowTheCap) {
    MakeFile("f/a", 10, 300);
    MakeFile("f/sub/b", 10, 100);
    MakeFile("f/c", 10, 200);
    for (const auto& [limit, left] : {std::pair(31, "a c sub/b"), {30, "a c"}, {5, ""}}) {
        FolderInfo().Init(data.PathOf("f"), limit);
        EXPECT_EQ(Listing("f"), left);
    }
    EXPECT_TRUE(Directory::Exists(data.PathOf("f/sub")));
}

TEST_F(Storage, CapsComeFromParametersWithFloorsAndOneBadFolderStopsNoOther) {
    constexpr std::int64_t MIB = 1 << 20;
    content.Add<ZoEGame::ConfParam>({{"SAVE_LOG_SIZE", "5"}, {"SAVE_IMAGE_SIZE", "4096"}, {"SAVE_VOICE_SIZE", "11"}});
    Install();
    FolderMod::Init();
    EXPECT_EQ(FolderMod::GetFolder(2), data.Path() + "/Image/");
    EXPECT_EQ(FolderMod::GetFolder(FolderType::MAX), "");
    MakeFile("Log/old", 1, 100);
    MakeFile("Log/new", 10 * MIB - 1, 200);
    MakeFile("Image/photo", 3000 * MIB, 100);
    MakeFile("Download/part", MIB, 100);
    Directory::Delete(data.PathOf("Voice"));

    FolderMod::CheckMemory();
    EXPECT_THROW(FolderMod::CheckMemory(), ArgumentException);
    FolderMod::Close();
    WorkerPool::Shutdown();
    frames.Step();
    EXPECT_EQ(Listing("Log") + "," + Listing("Image") + "," + Listing("Download"), "new,photo,");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Voice")));
}

TEST_F(Storage, CopiesTreesAndClearsAllButTheKeptKinds) {
    for (const char* name : {"a.txt", "b.dll", "c.bank", "config.json", "intro.mp4", "plain", "sub/d.bank"})
        data.Write(std::string("from/") + name, name);
    data.Write("to/plain", "stale");
    FileUtil::CopyDirectory(data.PathOf("from"), data.PathOf("to"));
    FileUtil::CopyDir(data.PathOf("from"), data.PathOf("second"));
    FileUtil::CopyFileToSameRelativePath(data.PathOf("from"), data.PathOf("banks"), "*.bank", ".bytes");
    EXPECT_EQ(data.Read("to/plain"), "plain");
    EXPECT_EQ(Listing("second"), Listing("from"));
    EXPECT_EQ(Listing("banks"), "c.bank.bytes sub/d.bank.bytes");

    FileUtil::ClearFolder(data.PathOf("to"));
    EXPECT_EQ(Listing("to"), "a.txt b.dll config.json intro.mp4 sub/d.bank");
    EXPECT_TRUE(FileUtil::ShouldIgnoreOnCleanup("c.bank"));
    EXPECT_EQ(FileUtil::GetFileRelativePath("/x/Assets/a/b", "Assets"), "/a/b");
}

TEST_F(Storage, TakesInPickedMediaWithoutReplacingAny) {
    FolderMod::Init();
    EXPECT_EQ(FileUtil::CopyFile(package.Write("a.png", "first"), 3), data.PathOf("Image/a.png"));
    EXPECT_EQ(FileUtil::CopyFile(package.Write("a.png", "second"), 3), data.PathOf("Image/a.png"));
    EXPECT_EQ(data.Read("Image/a.png"), "first");
    EXPECT_EQ(FileUtil::CopyFile(package.Write("b.PNG", ""), 3), "");
    EXPECT_EQ(FileUtil::CopyFile(package.Write("c.mp4", ""), 7), data.PathOf("Video/c.mp4"));
    EXPECT_EQ(FileUtil::CopyFile(package.PathOf("missing.png"), 3), "");
    EXPECT_THAT(log.errors, ElementsAre("path为空,无文件"));
}

TEST_F(Storage, DigestsAndWholeFilesReportFailureWithoutThrowing) {
    const std::string path = data.PathOf("new/million");
    FileUtil::WriteFile(path, std::string(1'000'000, 'a'));
    std::string digest;
    FileUtil::md5FileStreamAsync(path, [&](const std::string& result) { digest = result; });
    WorkerPool::Shutdown();
    EXPECT_EQ(digest, "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_EQ(FileUtil::md5file(path), digest);

    std::vector<std::size_t> loads;
    for (const std::string& wanted : {path, std::string()})
        FileUtil::StartLoadFile(wanted, [&](bool found, ByteView bytes) { loads.push_back(found + bytes.size()); });
    EXPECT_THAT(loads, ElementsAre(1'000'001, 0));

    FileUtil::WriteFile(path + "/below", "");
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("FileName:" + path + "/below , ")));
    EXPECT_EQ(FileUtil::md5file(data.PathOf("missing")), "");
    EXPECT_THAT(log.errors, testing::Not(testing::IsEmpty()));
}

TEST_F(Storage, ScramblesBySixteenBitUnitsWithTheConfiguredKey) {
    EXPECT_THROW(FileUtil::EncryptTxt("a"), InvalidOperationException);
    Settings::Set("storage.scrambler_key", "0123456789abcdef");
    EXPECT_EQ(FileUtil::EncryptTxt("A一B"), "q丱p");
    const std::string text = "0123 more than sixteen 字 😀";
    EXPECT_EQ(FileUtil::DecryptTxt(FileUtil::EncryptTxt(text)), text);
}

TEST_F(Storage, FlagsReachTheDiskAtOnceAndUserKeysCarryTheHero) {
    MainHeroMod::Inst().HumanID = 1001;
    DBUtils::SetUserDataInt("Gold", 3);
    EXPECT_TRUE(DBUtils::GetGlobalDataBool(DBName::IS_FIRST_RUN, true));
    DBUtils::SetGlobalDataBool(DBName::IS_FIRST_RUN, false);
    const Preferences onDisk(Directory::Files(data.Path()).at(0));
    EXPECT_EQ(onDisk.GetInt("Gold1001"), 3);
    EXPECT_EQ(onDisk.GetInt("IS_FIRST_RUN", 1), 0);
    MainHeroMod::Inst().HumanID = 1002;
    EXPECT_EQ(DBUtils::GetUserDataInt("Gold", -1), -1);
}

TEST_F(Storage, PreferenceFilesKeepTheirFormatAndRefuseWhatItCannotHold) {
    const auto prefs = GamePrefs::GetInstance("abc");
    EXPECT_EQ(prefs, GamePrefs::GetInstance("abc"));
    prefs->SetString("a", "b");
    prefs->Save();
    EXPECT_EQ(data.Read("1677554"), "AQABAGEBAGI=");

    prefs->SetString("long", std::string(32768, 'x'));
    EXPECT_THROW(prefs->Save(), InvalidOperationException);
    EXPECT_EQ(data.Read("1677554"), "AQABAGEBAGI=");

    prefs->SetString("long", std::string(32767, 'x'));
    prefs->SetString("", "x\\ny");
    prefs->SetFloat("f", 0.1f);
    prefs->Save();
    const GamePrefs read("abc");
    EXPECT_EQ(read.GetValue(""), "x\ny");
    EXPECT_EQ(read.GetFloat("f"), 0.1f);
    EXPECT_THROW(read.GetInt("a"), FormatException);
    prefs->DeleteAll();
    EXPECT_FALSE(data.Has("1677554"));

    for (const char* damaged : {"!", "AQABAGE=", "AgAAAAAAAAAAAA=="}) {
        data.Write("120", damaged);
        EXPECT_THROW(GamePrefs::GetInstance("x"), Exception) << damaged;
    }
}

TEST_F(Storage, AFailedSaveLeavesTheEarlierOne) {
    struct Unregistered {};
    LocalSaveUtil::SaveData(Vector3(1, 2, 3), "place");
    EXPECT_FALSE(Directory::Exists(data.PathOf("0")));

    MainHeroMod::Inst().HumanID = 7;
    EXPECT_TRUE(LocalSaveUtil::LoadData("place").IsEmpty());
    LocalSaveUtil::SaveData(Vector3(1, 2, 3), "place");
    LocalSaveUtil::SaveData(Unregistered(), "place");
    EXPECT_EQ(LocalSaveUtil::LoadData("place").As<Vector3>(), Vector3(1, 2, 3));
    data.Write("7/place", "damaged");
    EXPECT_TRUE(LocalSaveUtil::LoadData("place").IsEmpty());
    EXPECT_THAT(log.errors, SizeIs(2));
}

/// Makes the system kill this process once it has written that much to one file.
void DieAfterWriting(rlim_t bytes) {
    std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(Storage, AKillInMidWriteLeavesTheOldContentInEveryStore) {
    MainHeroMod::Inst().HumanID = 7;
    const Action<const std::string&> writers[] = {
        [](const std::string& text) { DBUtils::SetGlobalDataString("key", text); },
        [](const std::string& text) { LocalSaveUtil::SaveData(text, "save"); },
        [](const std::string& text) {
            GamePrefs prefs("abc");
            prefs.SetString("key", text);
            prefs.Save();
        },
    };
    writers[0]("old");
    const std::string preferenceFile = Directory::Files(data.Path()).at(0);
    for (const auto& write : writers) {
        write("old");
        EXPECT_EXIT((DieAfterWriting(1000), write(std::string(2000, 'x'))), testing::KilledBySignal(SIGKILL), "");
    }
    EXPECT_EQ(Preferences(preferenceFile).GetString("key"), "old");
    EXPECT_EQ(LocalSaveUtil::LoadData("save").As<std::string>(), "old");
    EXPECT_EQ(GamePrefs("abc").GetString("key"), "old");
}

TEST_F(Storage, StreamToolWritesTheSameFormsToMemoryAndFiles) {
    const std::vector<std::string> texts{"a", "bc"};
    StreamTool memory;
    memory.WriteStrings(texts);
    memory.WriteAsciiString("ab");
    BinaryWritterExt2::WriteAsciiString(memory.Out(), "a字");
    memory.Write(Vector2Int{1, -2});
    memory.SetPosition(0);

    StreamTool file(data.PathOf("file"), true);
    std::array<std::uint8_t, 4> swap;
    memory.CopyTo(file, 1000, swap);
    EXPECT_EQ(ToHex(StreamTool::OpenRead(data.PathOf("file"))),
              "020000000161026263"
              "020000006162"
              "03000000613f00"
              "01000000feffffff");
    file.SetPosition(0);
    EXPECT_EQ(file.ReadStrings(), texts);
    file.SetPosition(22);
    Vector2Int pair;
    file.Read(pair);
    EXPECT_EQ(pair, (Vector2Int{1, -2}));
    EXPECT_THROW(file.ReadColor(), EndOfStreamException);
    file.Dispose();
    EXPECT_THROW(file.Position(), NullReferenceException);

    Bytes cached = ToBytes("-----");
    EXPECT_EQ(AsText(StreamTool::OpenRead(data.Write("short", "ab"), cached)), "ab---");
    EXPECT_THROW(StreamTool(Bytes(8)).WriteVector3({}), NotSupportedException);
    EXPECT_THROW(StreamTool(Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7}).ReadStrings(), EndOfStreamException);
}

TEST(Encodings, ReadStreamReadsColumnsAndStopsAtTheEnd) {
    BinaryWriter writer;
    for (int i = 1; i <= 9; ++i)
        writer.Write(static_cast<float>(i));
    writer.Write(std::int16_t{-1});
    ReadStream reader(writer.Written());
    EXPECT_EQ(reader.ReadMatrix3x3(), (Matrix4{{{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {0, 0, 0, 1}}}));
    EXPECT_THROW(reader.ReadString(), IndexOutOfRangeException);
    EXPECT_THROW(reader.ReadByte(), IndexOutOfRangeException);
}

TEST(Encodings, Base64ForgivesStrangeCharactersButNotStrangePadding) {
    for (const auto& [text, hex] :
         {std::pair("YWJj", "616263"), {"YWI=", "6162"}, {"YQ==", "61"}, {"", ""}, {"Y*J!", "600240"}})
        EXPECT_EQ(ToHex(Base64Util::Decode(text)), hex);
    for (const char* text : {"YWI", "Y===", "====", "YQ=a", "YQ==YWJj", "YW~j", "Y字"})
        EXPECT_THROW(Base64Util::Decode(text), ArgumentException) << text;
}

TEST(Encodings, Rc4GivesThePublishedVectorAcrossCalls) {
    Bytes text = ToBytes("Plaintext");
    RC4 cipher(AsBytes("Key"));
    cipher.Crypt(text, 0, 4);
    cipher.Crypt(text, 4, -1);
    EXPECT_EQ(ToHex(text), "bbf316e8d940af0ad3");
    EXPECT_THROW(cipher.Crypt(text, 0, 10), IndexOutOfRangeException);
}

TEST_F(Storage, EncipheredStreamGivesThePlainBytesOfAnyRange) {
    Settings::Set("stream.aes_key", "phrase");
    Settings::Set("stream.length_multiplier", "-3");
    Bytes plain(3000);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<std::uint8_t>(i % 251);
    Bytes enciphered = plain;
    std::ranges::copy(AesEcb::Encrypt(Md5::Of(AsBytes("phrase-9000")), ByteView(plain).first(2992)),
                      enciphered.begin());

    int readyCalls = 0;
    const auto stream = std::make_shared<GameStream>(enciphered, [&](const auto&) { ++readyCalls; });
    Main::Inst->StartRoutine(stream->Initialize());
    frames.StepFrames(4);
    Bytes buffer(4000);
    EXPECT_THROW(stream->Read(buffer), NullReferenceException);
    frames.Step();
    ASSERT_EQ(readyCalls, 1);

    for (const auto& [from, wanted, got] : {std::array{0, 10, 10},
                                            {5, 3999, 2995},
                                            {1023, 1026, 1026},
                                            {2990, 4, 4},
                                            {2996, 9, 4},
                                            {3000, 1, 0},
                                            {9000, 1, 0}}) {
        stream->SetPosition(from);
        ASSERT_EQ(stream->Read(buffer, 1, wanted), got) << from;
        EXPECT_TRUE(std::ranges::equal(ByteView(buffer).subspan(1, got), ByteView(plain).subspan(got ? from : 0, got)))
            << from;
        EXPECT_EQ(stream->Position(), from + got);
    }
    EXPECT_EQ(stream->Seek(-3001, SeekOrigin::End), -1);
    EXPECT_THROW(stream->Read(buffer), IOException);
    EXPECT_THROW(stream->Write(buffer), NotSupportedException);
}

}  // namespace
}  // namespace velk
