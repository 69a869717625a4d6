// Asset package downloads: the download base, a menu package with its
// progress on the loading screen, refused and failed packages, and the
// avatar-frame animators with their cache.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/data/Template.h"
#include "engine/net/FakeNet.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/net/DownLoadAssetBundle.h"

namespace game::shelltest {
namespace {

using engine::SceneObject;

// Builds an archive in memory and returns it as the body for a fake answer. The string is made
// from a range, not a C string, so zero bytes inside the archive do not cut it short.
std::string PackageText(const std::vector<std::pair<std::string, std::string>>& entries) {
  engine::PackageBuilder b;
  for (const auto& [name, text] : entries) EXPECT_TRUE(b.AddBytes(name, Bytes(text)));
  auto bytes = b.Build();
  EXPECT_TRUE(bytes) << bytes.error();
  return {bytes->begin(), bytes->end()};
}

constexpr const char* kHost = "tai.velmora.test";
// The smallest controller these tests need: one looping state of one second.
constexpr const char* kFrame = R"({"states": [{"name": "Spin", "length": 1, "loop": true}]})";

// Downloads against a fake network, with a loading screen and a notice overlay that both start
// hidden, so either one showing is the work of a download. `net` is initialised before the body
// runs, hence before the components exist. The host is set last and kept in static state, not in
// the component.
class DownLoadAssetBundleTest : public ShellTest {
 protected:
  DownLoadAssetBundleTest() : net(engine::testing::InstallFakeNet(h.runtime())) {
    SceneObject* camera = SceneObject::Create("Main Camera");
    game = camera->AddComponent<CrGame>();
    bundles = camera->AddComponent<DownLoadAssetBundle>();
    SceneObject* screen = SceneObject::Create("menulogin");
    screen->SetActive(false);
    SceneObject* bar = SceneObject::Create("ThanhTienTrinh", screen);
    fill = bar->AddComponent<engine::Image>();
    progressText = MakeText("txtTienTrinh", bar);
    game->menulogin = screen;
    game->menuload = SceneObject::Create("menuload");
    // A failed download shows this overlay with a message in `txtLoad`, so the button and the text
    // have to be there.
    game->menuload->AddComponent<engine::Button>();
    game->menuload->SetActive(false);
    game->txtLoad = MakeText("txtLoad", game->menuload.Get());
    h.Step();
    DownLoadAssetBundle::SetLinkDown(kHost);
  }

  engine::testing::FakeHttp& http() { return net.http(); }

  engine::testing::FakeNet net;
  CrGame* game = nullptr;
  DownLoadAssetBundle* bundles = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* progressText = nullptr;
};

// A plain test with its own harness, because the fixture would already have set a host. Without
// one, the base is the path alone. Setting the same host twice shows that the base is rebuilt
// rather than added to.
TEST(DownloadBase, ComesFromTheHost) {
  engine::testing::Harness fresh;  // a new run starts without a host
  EXPECT_EQ(DownLoadAssetBundle::link(), "");
  EXPECT_EQ(DownLoadAssetBundle::linkdown(), "/VelmoraData2/Android/");
  EXPECT_EQ(DownLoadAssetBundle::bundleDragon(), nullptr);
  DownLoadAssetBundle::SetLinkDown(kHost);
  DownLoadAssetBundle::SetLinkDown(kHost);
  EXPECT_EQ(DownLoadAssetBundle::link(), kHost);
  EXPECT_EQ(DownLoadAssetBundle::linkdown(), "https://tai.velmora.test/VelmoraData2/Android/");
}

// 62.125 and 62.375 are exact in binary, so they are true ties: the first goes down to the even 2
// and the second up to the even 8. Trailing zeros are dropped, as 73 and 50.5 show.
TEST(DownloadProgressText, RoundsToTwoDecimalsHalvesToEven) {
  EXPECT_EQ(DownLoadAssetBundle::ProgressText(73), "Đang tải dữ liệu: 73%");
  EXPECT_EQ(DownLoadAssetBundle::ProgressText(50.5f), "Đang tải dữ liệu: 50.5%");
  EXPECT_EQ(DownLoadAssetBundle::ProgressText(62.125f), "Đang tải dữ liệu: 62.12%");
  EXPECT_EQ(DownLoadAssetBundle::ProgressText(62.375f), "Đang tải dữ liệu: 62.38%");
}

// The display has two phases: while the transfer runs it follows the reported progress, and after
// the answer it counts up by itself to 99 % before the callback runs.
TEST_F(DownLoadAssetBundleTest, AMenuPackageCountsOnFromWhereTheTransferEnded) {
  int done = 0;
  bundles->DownLoadMenu("MenuSuKien", [&] { ++done; });
  EXPECT_TRUE(game->menulogin->activeSelf());
  auto id = http().FindOpen("https://tai.velmora.test/VelmoraData2/Android/MenuSuKien");
  ASSERT_TRUE(id);

  // A transfer of 0.46 is shown as 73 %, not 46 %, so the text is not the raw transfer share. The
  // bar must agree with it at 0.73.
  http().ReportProgress(*id, 0.46f);
  h.Step();
  h.Step();
  EXPECT_EQ(progressText->text, "Đang tải dữ liệu: 73%");
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.73f);

  // The second entry is no real picture, yet the menu is still built, because making the menu does
  // not decode it.
  http().Answer(*id, PackageText({{"GameData/MenuSuKien/MenuSuKien.json", R"({"name": "SuKien"})"},
                                  {"GameData/MenuSuKien/Nen.png", "not read"}}));
  std::vector<std::string> shown;
  // The limit of 60 frames turns a callback that does not come into a failed check instead of an
  // endless loop.
  for (int frame = 0; frame < 60 && !done; ++frame) {
    h.Step();
    // Repeats in a row are dropped, so `shown` holds one entry per change. A first frame still at
    // 73 % would be recorded too, so a front of 74 % means the count moves on at once.
    if (shown.empty() || shown.back() != progressText->text) shown.push_back(progressText->text);
  }
  // Stops here if the callback did not run. The next check, also fatal, guarantees that `front()`
  // and `back()` have an element.
  ASSERT_EQ(done, 1);
  ASSERT_EQ(shown.size(), 26u) << "74 % to 99 %, one step each";
  EXPECT_EQ(shown.front(), "Đang tải dữ liệu: 74%");
  EXPECT_EQ(shown.back(), "Đang tải dữ liệu: 99%");
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.99f);
  EXPECT_TRUE(game->menulogin->activeSelf()) << "left for the callback to hide";

  // The cache is keyed by the requested package name "MenuSuKien", while the root object takes its
  // name "SuKien" from the JSON.
  const auto& menus = DownLoadAssetBundle::MenuBundle();
  ASSERT_EQ(menus.count("MenuSuKien"), 1u);
  ASSERT_TRUE(menus.at("MenuSuKien"));
  EXPECT_EQ(menus.at("MenuSuKien")->root()->name(), "SuKien");
}

// Four ways to fail must end alike: no callback, the loading screen down, the overlay up with its
// message, and nothing cached. XOR with a non-zero value is certain to change the byte.
TEST_F(DownLoadAssetBundleTest, ADamagedPackageIsAFailedDownload) {
  std::string bytes = PackageText({{"GameData/MenuX.json", R"({"name": "MenuX"})"}});
  bytes[bytes.size() / 3] ^= 0x5a;  // inside the archive: digest or archive check fails

  // One way for the fake server to reply. `reply` gets the open request's id, so the loop can
  // treat answers and a lost connection the same.
  struct Answer {
    const char* label;
    std::function<void(engine::testing::FakeHttp&, engine::HttpRequestId)> reply;
  };
  const Answer answers[] = {
      {"damaged", [&](auto& http, auto id) { http.Answer(id, bytes); }},
      {"not an archive", [](auto& http, auto id) { http.Answer(id, "<html>404</html>"); }},
      {"HTTP error", [](auto& http, auto id) { http.Answer(id, "", 404); }},
      {"no connection", [](auto& http, auto id) { http.Fail(id); }},
  };
  for (const Answer& a : answers) {
    int done = 0;
    // Each round leaves the overlay up, so both screens are reset; otherwise the next round could
    // pass on the last one's result.
    game->menulogin->SetActive(false);
    game->menuload->SetActive(false);
    bundles->DownLoadMenu("MenuX", [&] { ++done; });
    // The same name is asked for in each round. Finding an open request again shows that the
    // earlier failure did not block a new attempt.
    auto id = http().FindOpen("MenuX");
    ASSERT_TRUE(id) << a.label;
    a.reply(http(), *id);
    h.StepFrames(5);
    EXPECT_EQ(done, 0) << a.label;
    EXPECT_FALSE(game->menulogin->activeSelf()) << a.label << ": the loading screen never stays up";
    EXPECT_TRUE(game->menuload->activeSelf()) << a.label;
    EXPECT_NE(game->txtLoad->text.find("quay lại đăng nhập"), std::string::npos) << a.label;
    EXPECT_EQ(DownLoadAssetBundle::MenuBundle().count("MenuX"), 0u) << a.label;
  }
}

// A refused name still yields a download object, already done and not ok, so callers can handle it
// like any failure. ".." holds no separator and is refused all the same.
TEST_F(DownLoadAssetBundleTest, PackageNamesAreOneSafeSegment) {
  const size_t before = http().Calls().size();
  for (const char* bad : {"../secret", "a/b", "", "..", "x\\y"}) {
    auto d = DownLoadAssetBundle::StartDownload(bad);
    EXPECT_TRUE(d->done()) << bad;
    EXPECT_FALSE(d->ok()) << bad;
  }
  EXPECT_EQ(http().Calls().size(), before) << "nothing is requested";
  // Odd characters are allowed but percent-encoded as UTF-8: the space becomes %20, "à" becomes
  // %C3%A0, and "?" becomes %3F so that it cannot start a query.
  auto d = DownLoadAssetBundle::StartDownload("khung vàng?");
  ASSERT_FALSE(d->done());
  EXPECT_EQ(http().Calls().back().request.url,
            "https://tai.velmora.test/VelmoraData2/Android/khung%20v%C3%A0ng%3F");
}

// An image of 10 x 10 with the default sprite, so a test can tell whether the frame's arrival
// resized it.
class AvatarFrames : public DownLoadAssetBundleTest {
 protected:
  AvatarFrames() {
    SceneObject* o = SceneObject::Create("khungAvatar");
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({10, 10});
    img = o->AddComponent<engine::Image>();
    img->sprite = engine::Sprites::Load("GameData/Sprite/Default");
  }
  engine::Image* img = nullptr;
};

// The name is lower-cased and prefixed, so "KhungVang" gives "animatorkhungvang", which serves
// both as the file requested and as the cache key. "KHUNGVANG" gives the same key and needs no
// second request.
TEST_F(AvatarFrames, AreFetchedByLowerCaseNameAndCachedOnce) {
  bundles->DownAssetBundleAnimator(img, "KhungVang");
  auto id = http().FindOpen("https://tai.velmora.test/VelmoraData2/Android/animatorkhungvang");
  ASSERT_TRUE(id);
  // The controller is taken from the entry "Khung.json"; the next test shows that the same content
  // under another name is not used.
  http().Answer(*id, PackageText({{"Khung.json", kFrame}}));
  h.StepSeconds(0.5);
  auto* anim = img->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->hasController());
  EXPECT_EQ(img->GetComponent<engine::RectTransform>()->sizeDelta(), img->PreferredSize())
      << "resized to its picture";
  EXPECT_EQ(DownLoadAssetBundle::dataKhungavt().count("animatorkhungvang"), 1u);

  // Another image with the same frame, however written: from the cache.
  SceneObject* o = SceneObject::Create("khungFriend");
  o->AddComponent<engine::RectTransform>();
  auto* other = o->AddComponent<engine::Image>();
  const size_t calls = http().Calls().size();
  bundles->DownAssetBundleAnimator(other, "KHUNGVANG");
  h.StepFrames(2);
  EXPECT_EQ(http().Calls().size(), calls);
  // Both images share one controller object: the cached one is handed out again, not parsed anew.
  ASSERT_NE(other->GetComponent<engine::Animator>(), nullptr);
  EXPECT_EQ(other->GetComponent<engine::Animator>()->runtimeAnimatorController(),
            anim->runtimeAnimatorController());
}

// Two degrees of failure. A package that arrives without the frame still leaves an Animator, but
// with no controller and the old size. A failed transfer adds no Animator at all.
TEST_F(AvatarFrames, APackageWithoutTheFrameOrAFailedOneChangesLittle) {
  bundles->DownAssetBundleAnimator(img, "khungbac");
  http().Answer(*http().FindOpen("animatorkhungbac"), PackageText({{"Other.json", kFrame}}));
  h.StepSeconds(0.5);
  auto* anim = img->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_FALSE(anim->hasController());
  EXPECT_EQ(img->GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vec2(10, 10))
      << "not resized";

  SceneObject* o = SceneObject::Create("khungFriend");
  auto* other = o->AddComponent<engine::Image>();
  bundles->DownAssetBundleAnimator(other, "khungdong");
  http().Fail(*http().FindOpen("animatorkhungdong"));
  h.StepSeconds(0.5);
  EXPECT_EQ(other->GetComponent<engine::Animator>(), nullptr) << "the image keeps what it showed";
}

}  // namespace
}  // namespace game::shelltest
