// The picture road on the real game scene: pictures of the main server put
// on images, animated frames handed to the frame packages, and the avatar
// lookup.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/net/DownLoadAssetBundle.h"
#include "tests/CaseName.h"
#include "tests/game/social/FriendTestSupport.h"

namespace game::socialtest {
namespace {

using engine::SceneObject;

// Checks how Friend puts downloaded pictures on images. Png makes a body that counts as a picture
// of a given size, and Load runs one whole trip: ask, find the open download, answer it and step
// two frames. The folder decides the treatment, as a "khungavt" picture resizes its image or may
// turn into an animator, while an "avt" picture leaves the size alone. The last tests cover the
// lookup that finds a player's picture names first.
std::string Png(int w, int h) {
  const engine::PackageBytes b = shelltest::PngHeader(w, h);
  return {b.begin(), b.end()};
}

class PictureRoad : public FriendScene {
 protected:
  // The image starts with a known placeholder sprite, so comparing with before tells whether a
  // download touched it.
  void SetUp() override {
    FriendScene::SetUp();
    image = MakeImage("Anh");
    before = engine::Sprites::Placeholder("TruocDo");
    image->sprite = before;
  }
  // The start size of 50 by 60 differs from the pictures used in the tests, so a resize can't go
  // unnoticed.
  engine::Image* MakeImage(const std::string& name) {
    SceneObject* o = SceneObject::Create(name, CrGame::ins->trencung.Get());
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({50, 60});
    auto* img = o->AddComponent<engine::Image>();
    return img;
  }
  engine::Vec2 Size(engine::Image* img) { return img->rectTransform()->sizeDelta(); }
  // Loads folder/file onto img and answers the download with `body`.
  void Load(const std::string& folder, const std::string& file, engine::Image* img, const std::string& body,
            long status = 200) {
    // The download must be open before it can be answered, so the request comes first. A failed
    // ASSERT leaves just this helper, and the calling test carries on with its own checks.
    fr().LoadImage(folder, file, img);
    auto id = OpenPicture(folder, file);
    ASSERT_TRUE(id) << "no download of " << folder << "/" << file;
    ASSERT_TRUE(net.http().Answer(*id, body, status));
    h.StepFrames(2);
  }

  engine::Image* image = nullptr;
  engine::SpritePtr before;
};

TEST_F(PictureRoad, TheAddressNamesFolderAndFileAsEncodedSegments) {
  // The slash inside the file name becomes %2F and the space %20, so "a b/c.png" stays one path
  // segment and is not read as a subfolder.
  EXPECT_EQ(Friend::ImageUrl("avt", "a b/c.png"), "http://main.test/LoadImage/namefolder/avt/name/a%20b%2Fc.png");
  fr().LoadImage("avt", "x", image);
  auto id = OpenPicture("avt", "x");
  ASSERT_TRUE(id);
  EXPECT_TRUE(net.http().Find(*id)->request.headers.empty()) << "no token on a picture download";
}

TEST_F(PictureRoad, AFrameTakesThePicturesSizeAndAnAvatarKeepsItsOwn) {
  engine::Image* frame = MakeImage("Khung");
  Load("khungavt", "k1", frame, Png(120, 90));
  Load("avt", "a1", image, Png(200, 180));
  ASSERT_NE(frame->sprite, nullptr);
  EXPECT_EQ(frame->sprite->size(), engine::Vec2(120, 90));
  // The frame image grows from 50 by 60 to the picture's 120 by 90. The avatar below gets a 200 by
  // 180 sprite but keeps its 50 by 60 rectangle.
  EXPECT_EQ(Size(frame), engine::Vec2(120, 90));
  ASSERT_NE(image->sprite, before);
  EXPECT_EQ(image->sprite->size(), engine::Vec2(200, 180));
  EXPECT_EQ(Size(image), engine::Vec2(50, 60));
}

// Answers that must leave the image alone. ServerError carries the word "animation", which with
// status 200 would start the frame package, so it shows that the status counts before the body.
struct Unchanged {
  const char* name;
  const char* body;
  long status;
};

class PictureRoadKeeps : public PictureRoad, public ::testing::WithParamInterface<Unchanged> {};

TEST_P(PictureRoadKeeps, TheImageAsItWas) {
  // The frame folder is used because it is the one that can resize an image or add an animator,
  // which gives all three checks below something to catch.
  Load("khungavt", "k1", image, GetParam().body, GetParam().status);
  EXPECT_EQ(image->sprite, before);
  EXPECT_EQ(Size(image), engine::Vec2(50, 60));
  EXPECT_EQ(image->GetComponent<engine::Animator>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureRoadKeeps,
                         ::testing::Values(Unchanged{"HttpError", "not found", 404},
                                           Unchanged{"ServerError", "animation", 500},
                                           Unchanged{"NotAPicture", "<html>oops</html>", 200},
                                           Unchanged{"EmptyBody", "", 200}),
                         ::testsupport::CaseName{});

TEST_F(PictureRoad, APictureForAnImageThatIsGoneIsDropped) {
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::Image> gone = MakeImage("DaDong");
  fr().LoadImage("avt", "a1", gone);
  // Destroyed while the download is still running. The step completes the destruction before the
  // answer arrives, and that order is the case under test.
  engine::Destroy(gone->sceneObject());
  h.Step();
  ASSERT_FALSE(gone);
  auto id = OpenPicture("avt", "a1");
  ASSERT_TRUE(id);
  ASSERT_TRUE(net.http().Answer(*id, Png(10, 10)));
  h.StepFrames(2);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty log.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(PictureRoad, AnAnimatedFrameGoesToTheFramePackageAndALaterStillFrameEndsIt) {
  // Sets the download host before the frame loads, since the package request follows from the
  // "animation" answer.
  DownLoadAssetBundle::SetLinkDown("dl.test");
  Load("khungavt", "KhungRong", image, "animation");
  // The package path holds the frame's name in lower case: KhungRong becomes animatorkhungrong.
  auto package = net.http().FindOpen("/VelmoraData2/Android/animatorkhungrong");
  ASSERT_TRUE(package) << "the frame package is asked for";
  // Builds a minimal package with one controller of a single state, enough for the animator to
  // report that it has a controller.
  engine::PackageBuilder b;
  const std::string anim = R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]})";
  ASSERT_TRUE(b.AddBytes("Khung.json", {anim.begin(), anim.end()}));
  const engine::PackageBytes bytes = b.Build().value();
  ASSERT_TRUE(net.http().Answer(*package, {bytes.begin(), bytes.end()}));
  h.StepSeconds(1);
  auto* animator = image->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->hasController());
  EXPECT_EQ(image->sprite, before) << "the still picture is not touched";

  Load("khungavt", "k2", image, Png(64, 64));
  // The still frame must remove the animator as well as set the sprite, or the old animation would
  // stay on the image.
  EXPECT_EQ(image->GetComponent<engine::Animator>(), nullptr);
  EXPECT_EQ(image->sprite->size(), engine::Vec2(64, 64));
}

TEST_F(PictureRoad, TheAvatarLookupIsForcedAndLoadsTheFrameAndTheAvatar) {
  engine::Image* frame = MakeImage("Khung");
  NetworkManager::isSend = false;
  fr().LoadAvtFriend("fr-7", image, frame);
  auto id = OpenRequest("GetAvtFriend");
  ASSERT_TRUE(id) << "sent with the gate closed";
  EXPECT_EQ(json::parse(server().Read(*id, 0)),
            json::parse(R"({"class":"Main","method":"GetAvtFriend","data":{"id":"fr-7"}})"));
  AnswerRequest("GetAvtFriend", {{"status", "0"}, {"data", {{"avtsudung", "a7"}, {"khungavtsudung", "k7"}}}});
  auto avatar = OpenPicture("avt", "a7");
  auto frameDownload = OpenPicture("khungavt", "k7");
  ASSERT_TRUE(avatar);
  ASSERT_TRUE(frameDownload);
  // Request ids grow in the order of asking, so a smaller id means an earlier request.
  EXPECT_LT(*frameDownload, *avatar) << "the frame is asked for first";
  // Answered in the reverse order, so each picture has to reach its own image by request and not
  // by arrival.
  ASSERT_TRUE(net.http().Answer(*avatar, Png(30, 30)));
  ASSERT_TRUE(net.http().Answer(*frameDownload, Png(70, 80)));
  h.StepFrames(2);
  EXPECT_EQ(image->sprite->size(), engine::Vec2(30, 30));
  EXPECT_EQ(frame->sprite->size(), engine::Vec2(70, 80));
}

TEST_F(PictureRoad, ARefusedAvatarLookupLoadsNothing) {
  // One image serves as both avatar and frame, so a load of either kind would show on it.
  fr().LoadAvtFriend("fr-7", image, image);
  AnswerRequest("GetAvtFriend", {{"status", "1"}, {"message", "x"}});
  EXPECT_FALSE(net.http().FindOpen("/LoadImage/"));
  EXPECT_EQ(image->sprite, before);
}

}  // namespace
}  // namespace game::socialtest
