#pragma once
// ThongBaoGame: the news board (menu template "MenuThongBaoGame"). A paged
// list of articles by board tab and category, and an article view of text
// blocks, headings and pictures, from two plain GETs of the sign-in server:
//   list:    ServerName + "GetDataThongBao/taikhoan/<id>/trang/<Trang>/muc/<muc>/sotrang/<n>"
//   article: ServerName + "Xembai/taikhoan/<id>/trang/<Trang>/muc/<muc>/id/<article id>"
// (every value one percent-encoded path segment). Opened over the sign-in
// screen (LoginFacebook.OpenMenuThongBao) or as a menu of the game scene.
//
// Layout (child 0 of the board's object, by index): 1-3 tab buttons, 4-7
// category buttons (4 is "TatCa"), 8 the list of 4 rows, 9 the article view,
// 10 the page strip. A row: child 1 date, 2 category icon, 3 category label,
// 4 title; its button is a child of the row, and the row is named by the
// article id. The article view's child 0 holds: 0 the content area, 1 the
// picture template, 2 the text-block template, 3 the heading template
// (heading text at child 0/child 0). The page strip: the page-1 button
// first, copies after it, one fixed last child; a page button shows its
// picture at child 0 and its number at child 0/child 0.
//
// Pictures of an article are downloaded only from http and https addresses;
// a picture that cannot be had keeps its template's look.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class CrGame;
class LoginFacebook;
struct PlainAnswer;

class ThongBaoGame : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ThongBaoGame>& r);

  // Board tab and category sent with every request; the page, from 1.
  std::string Trang = "ThongBao";
  std::string muc = "TatCa";
  int sotrang = 1;
  // [0] maintenance icon, [1] "other" icon, [2] event icon, [3]/[4]
  // selected/unselected category button, [5]/[6] selected/unselected tab
  // button, [7] current page button, [8] other page button.
  std::vector<engine::SpritePtr> spriteMuc;
  // The wait overlay in use (the game's or the sign-in screen's).
  engine::Ref<engine::SceneObject> panelLoadDao;
  // LoginFacebook::http + "://" + the main server + "/".
  std::string ServerName;
  // The signed-in account id ("" before sign-in).
  std::string id;
  // The game-screen controller when the board runs in the game scene.
  engine::Ref<CrGame> crgame;

  void LoadThongBao();
  // Bound to an article row's button: reads the pressed button.
  void XemBai();
  void TestUpAnh(std::string link, engine::Image* newImage);
  // Bound to a page button: the page written on the pressed button.
  void SangTrang();
  // Jumps i pages forward (one when i would pass the last page).
  void Sangtrangnhanh(int i);
  void LoadThongBaoMuc(std::string Muc);
  void LoadThongBaotrang(std::string trang);
  void Quaylai();
  void Close();
  void OnThongBaoNhanh(std::string s, float time);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Board() const;
  engine::SceneObject* BoardChild(int i) const;
  engine::SceneObject* Content() const;
  engine::SceneObject* ViewTemplate(int i) const;
  const engine::SpritePtr& Picture(int i) const;
  void SetButtonPicture(engine::SceneObject* button, int picture) const;
  void ShowOverlay(bool active);

  void ApplyList(const PlainAnswer& answer);
  void ApplyArticle(const PlainAnswer& answer);
  void RebuildPages(int pages);

  std::string Segments() const;

  std::string owner_;  // tag of this board's transfers
  engine::Ref<LoginFacebook> login_;
  engine::Ref<engine::SceneObject> pressed_;
};

}  // namespace game
