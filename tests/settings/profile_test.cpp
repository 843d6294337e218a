// CWinApp's profile functions: typed values under the registry key and the application's name,
// memory only without a key, NULL entries and values that remove, writes batched to idle time.
#include "platform/fw/winapp.h"
#include "tests/settings/settings_fixture.h"

namespace {

// Each test drives a CWinApp named "Pellorin" with the key "Zemb", so its values land in the
// settings.json that SettingsTest::file() names. SetUp builds the application after the private
// folder is in place, and TearDown destroys it before the folder goes. restart() drops both the
// application and the shared stores, so what a test reads afterwards has to come from disk.
class ProfileTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        app = std::make_unique<CWinApp>("Pellorin");
        app->SetRegistryKey("Zemb");
    }
    void TearDown() override {
        // The application goes first, since the base class then releases the stores and deletes
        // the folder under them.
        app.reset();
        SettingsTest::TearDown();
    }
    // As a new run of the program: the old application and its store are gone.
    void restart(bool withKey = true) {
        app.reset();
        // Without this release the new application would get the same shared store back from
        // memory and the disk would not be tested.
        pl::res::ReleaseUserSettings();
        app = std::make_unique<CWinApp>("Pellorin");
        if (withKey) app->SetRegistryKey("Zemb");
    }

    std::unique_ptr<CWinApp> app;
};

} // namespace

TEST_F(ProfileTest, IntegersStringsAndBinariesSurviveARestart) {
    BYTE blob[] = {1, 0, 0xFF, 7};
    EXPECT_TRUE(app->WriteProfileInt("Settings", "Count", 12));
    EXPECT_TRUE(app->WriteProfileInt("Settings", "Negative", -3));
    EXPECT_TRUE(app->WriteProfileString("Settings", "Name", "caf\xC3\xA9 & co"));
    EXPECT_TRUE(app->WriteProfileBinary("Settings", "Blob", blob, sizeof blob));
    EXPECT_TRUE(app->FlushProfile());
    EXPECT_TRUE(std::filesystem::exists(file()));

    restart();
    EXPECT_EQ(app->GetProfileInt("Settings", "Count", 0), 12u);
    // -3 comes back as the UINT 4294967293; the cast makes it -3 again.
    EXPECT_EQ(static_cast<int>(app->GetProfileInt("Settings", "Negative", 0)), -3);
    EXPECT_EQ(app->GetProfileString("Settings", "Name"), CString("caf\xC3\xA9 & co"));
    LPBYTE data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(app->GetProfileBinary("Settings", "Blob", &data, &bytes));
    // The caller owns the array, so it is held before the next check can leave the test.
    std::unique_ptr<BYTE[]> owned(data);
    ASSERT_EQ(bytes, sizeof blob);
    EXPECT_EQ(std::vector<BYTE>(data, data + bytes), std::vector<BYTE>(blob, blob + sizeof blob));
}

TEST_F(ProfileTest, MissingOrMismatchedValuesGiveTheDefault) {
    app->WriteProfileString("S", "Text", "12");
    app->WriteProfileInt("S", "Number", 5);
    struct Case {
        LPCSTR section, entry;
    };
    // The text "12" counts as a mismatch and is not parsed as a number.
    for (Case c : {Case{"S", "Missing"}, Case{"Nowhere", "Number"}, Case{"S", "Text"},
                   Case{nullptr, "Number"}, Case{"S", nullptr}}) {
        EXPECT_EQ(app->GetProfileInt(c.section, c.entry, 77), 77u)
            << (c.entry ? c.entry : "(null)");
        EXPECT_EQ(app->GetProfileInt(c.section, c.entry, -1), static_cast<UINT>(-1));
    }
    EXPECT_EQ(app->GetProfileString("S", "Number", "dflt"), CString("dflt"));
    EXPECT_EQ(app->GetProfileString("S", "Missing"), CString(""));
    // Starts non-null, like bytes at 99, so the checks below prove that a failed read resets both.
    LPBYTE data = reinterpret_cast<LPBYTE>(&data);
    UINT bytes = 99;
    EXPECT_FALSE(app->GetProfileBinary("S", "Number", &data, &bytes));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(bytes, 0u);
}

TEST_F(ProfileTest, NullEntryRemovesTheSectionAndNullValueTheEntry) {
    app->WriteProfileString("S", "A", "1");
    app->WriteProfileString("S", "B", "2");
    app->WriteProfileString("T", "C", "3");
    BYTE one = 1;
    app->WriteProfileBinary("T", "D", &one, 1);
    EXPECT_TRUE(app->WriteProfileString("S", "A", nullptr));
    EXPECT_EQ(app->GetProfileString("S", "A", "gone"), CString("gone"));
    EXPECT_EQ(app->GetProfileString("S", "B"), CString("2"));
    EXPECT_TRUE(app->WriteProfileBinary("T", "D", nullptr, 0));
    EXPECT_EQ(app->GetProfileStore().find("T", "D"), nullptr);
    EXPECT_TRUE(app->WriteProfileString("T", nullptr, nullptr));
    EXPECT_EQ(app->GetProfileString("T", "C", "gone"), CString("gone"));
    EXPECT_FALSE(app->WriteProfileString(nullptr, "A", "x"));
    // For an integer a null entry is an error, not a request to remove the section as with a
    // string.
    EXPECT_FALSE(app->WriteProfileInt("S", nullptr, 1));
}

TEST_F(ProfileTest, WithoutARegistryKeyValuesLiveForTheRunOnly) {
    restart(false);
    EXPECT_FALSE(app->GetProfileStore().persistent());
    app->WriteProfileInt("S", "N", 4);
    EXPECT_EQ(app->GetProfileInt("S", "N", 0), 4u);
    // With nowhere to write, a flush still counts as success.
    EXPECT_TRUE(app->FlushProfile());
    CWinThread* thread = app.get();
    thread->OnIdle(0);
    EXPECT_TRUE(std::filesystem::is_empty(root)) << "nothing is written anywhere";
    restart(false);
    EXPECT_EQ(app->GetProfileInt("S", "N", 0), 0u);
}

TEST_F(ProfileTest, TheStoreFollowsARegistryKeySetAfterAFirstUse) {
    restart(false);
    app->WriteProfileInt("S", "N", 1);
    // The store in use was a memory one; setting the key has to swap it for the file's.
    app->SetRegistryKey("Zemb");
    EXPECT_TRUE(app->GetProfileStore().persistent());
    EXPECT_EQ(app->GetProfileStore().file(), file());
}

TEST_F(ProfileTest, ChangesReachTheDiskWhenTheProgramIsIdle) {
    app->WriteProfileInt("S", "N", 1);
    app->WriteProfileString("S", "T", "x");
    EXPECT_FALSE(std::filesystem::exists(file()));
    CWinThread* thread = app.get();
    thread->OnIdle(1); // later idle calls of the same rest do not write
    EXPECT_FALSE(std::filesystem::exists(file()));
    thread->OnIdle(0);
    ASSERT_TRUE(std::filesystem::exists(file()));
    // A second store reads the file itself, so the values cannot come from the application's
    // memory.
    pl::res::SettingsStore fresh(file());
    EXPECT_EQ(fresh.getNumber("S", "N"), 1u);
    EXPECT_EQ(fresh.getString("S", "T"), "x");
}

TEST_F(ProfileTest, ACorruptStoreGivesDefaultsToTheProfileAndTheProgramGoesOn) {
    restart();
    // The text lacks its last two closing braces, so it does not parse. It is written before the
    // first read, which is when the store loads it.
    writeFile(
        file(),
        "{\"format\": \"Pellorin settings\", \"version\": 1, \"sections\": {\"S\": {\"N\": 5}");
    testing::internal::CaptureStderr();
    // Not 5: nothing is salvaged from the broken text.
    EXPECT_EQ(app->GetProfileInt("S", "N", 9), 9u);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("settings.json.bad"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(badFile()));
    app->WriteProfileInt("S", "N", 6);
    EXPECT_TRUE(app->FlushProfile());
    restart();
    EXPECT_EQ(app->GetProfileInt("S", "N", 9), 6u);
}
