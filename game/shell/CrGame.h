#pragma once
// CrGame: the controller of the game scene, a component on the main camera
// object, reached through CrGame::ins. It holds the top bar, the wait and
// loading screens, the pop-up layer and the island container, and offers
// the helpers every screen uses: quick notices, the loading overlay, the
// level banner, the sound and quality switches, formatting of amounts and
// times. Start-up reads the settings, gathers the top bar under
// "CanvasGame", sets the day or night look by the device's hour and wires
// the top-up button.

#include <cstdint>
#include <map>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/GameScreen.h"
#include "game/shell/CrGameOps.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CrGame : public engine::Component, public GameScreen {
 public:
  // The first direct child of parnet named namechild, or null (also when
  // only a deeper descendant has that name, or parnet is null).
  static engine::SceneObject* FindObject(const engine::SceneObject* parnet,
                                         std::string_view namechild);

  // The same instant in Vietnam's time zone (UTC+7, no daylight saving).
  static engine::DateTime ConvertToVietnamTime(const engine::DateTime& currentTime);

  // A duration as "mm:ss", or "hh:mm:ss" from one hour on; each part has at
  // least two digits (3909 -> "01:05:09", 45.7 -> "00:45", 360000 ->
  // "100:00:00"). The seconds are rounded down.
  static std::string ParseTime(float secc);
  // Short amount for the battle statistics: below 1000 (negative values and
  // NaN included) the general form with up to 15 significant digits; from
  // 1000 on divided by 1000, 10^6, 10^9 or 10^12, written with at most two
  // decimals (pattern "0.##", trailing zeros dropped) and K, M, B or T:
  // 1.5K, 2M, 1.23M, 1000K for 999 999. Not GamIns::FormatCash: the two
  // differ in their decimals.
  static std::string FormatCash(double n);
  // The animation stage (1..9) of a building level: 4-6 -> 2, 7-10 -> 3,
  // 11-13 -> 4, 14-16 -> 5, 17-20 -> 6, 21-23 -> 7, 24-26 -> 8, 27-30 -> 9,
  // any other level -> 1.
  static int GetAnimationCongTrinh(int levelCongtrinh);

  // The cipher of the stored credentials: Triple DES (ECB, PKCS7) under the
  // MD5 digest of the pass phrase as a two-key key, in standard Base64.
  // Values written by earlier versions read back unchanged. The pass phrase
  // is a configuration value; never log it.
  static engine::Result<std::string> EncryptString(std::string_view Message,
                                                   std::string_view Passphrase);
  // Fails on text that is not Base64, not whole cipher blocks, written under
  // another pass phrase (bad padding) or not decrypting to UTF-8.
  static engine::Result<std::string> DecryptString(std::string_view Message,
                                                   std::string_view Passphrase);

  // ---- the game-scene controller -------------------------------------------
 public:
  static void Reflect(engine::Reflector<CrGame>& r);

  // The controller of the current game scene, set when it is created.
  static inline engine::Ref<CrGame> ins;

  // Top-bar pieces placed beside the controller; start-up moves each under
  // "CanvasGame" (keeping its world position) and empties the list.
  std::vector<engine::Ref<engine::SceneObject>> GDien;
  engine::Ref<engine::Image> imgTimeDragon;
  // The level bar: experience over MaxExp.
  engine::Ref<engine::Image> imgThanhLevel;
  // The loading overlay (OnThongBao); its own Button closes it.
  engine::Ref<engine::SceneObject> menuload;
  engine::Ref<engine::SceneObject> btnOk;
  // The full loading screen; child 0 is the progress bar (an image) and its
  // child 0 the percentage text.
  engine::Ref<engine::SceneObject> menulogin;
  // The level-up and battle-result banner.
  engine::Ref<engine::SceneObject> PanelThangCap;
  engine::Ref<engine::Text> txtLoad;
  engine::Ref<engine::Text> txtThangCap;
  engine::Ref<engine::Text> txtLevel;
  float MaxExp = 0;
  // Building name and plot of the selected building plot.
  std::string nameCongtrinh;
  engine::Ref<engine::SceneObject> VungCongTrinh;
  engine::Ref<engine::Text> txtVang, txtKimCuong, txtDanhVong;
  // The island purchase panel.
  engine::Ref<engine::SceneObject> MenuMoDao;
  // The small wait overlay, hidden by the request road after every answer.
  engine::Ref<engine::SceneObject> panelLoadDao;
  // The food bag of the top bar.
  engine::Ref<engine::SceneObject> tuithucAn;
  // Index of the island on show.
  std::uint8_t DangODao = 1;
  // Base address of every web request to the game server: scheme "://"
  // host:port "/"; set by the push channel when it is created.
  std::string ServerName;
  // "Ngay" (day) or "Dem" (night), decided at start-up.
  std::string NgayDem = "Ngay";
  // The food boat on the same object (the island library's ThuyenThucAn).
  engine::Ref<engine::Component> thuyen;
  // The island dragon whose ring menu was opened last.
  engine::Ref<engine::SceneObject> TfrongInfo;
  // The day and night tint over the islands, and the background.
  engine::Ref<engine::Image> ngaydem;
  engine::Ref<engine::Image> Bg;
  // The top-bar root, the scene object "Giaodien".
  engine::Ref<engine::SceneObject> giaodien;
  // Level of each island, by island index.
  std::vector<std::uint8_t> leveldao;
  engine::Ref<engine::SceneObject> menuInfoDao;
  engine::Ref<engine::Image> khungAvatar;
  engine::Ref<engine::Text> FB_userName;
  // Labels of the music and sound-effect switches.
  engine::Ref<engine::Text> txtnhac, txtamthanh;
  engine::Ref<engine::Text> txtTimeQuaonl;
  engine::Ref<engine::Image> FB_useerDp;
  // Parent of the island objects "BGDao" + index.
  engine::Ref<engine::SceneObject> AllDao;
  engine::Ref<engine::SceneObject> BtnXemQuangCao;
  // Number of island slots.
  std::uint8_t sodao = 7;
  // The top pop-up layer: quick notices, dialogs and reward copies.
  engine::Ref<engine::SceneObject> trencung;
  // The upgrade dialog ("MenuNangCapItem") opened last.
  engine::Ref<engine::Component> UI;
  // Top-bar targets whose pulse copy is being prepared.
  std::map<std::string, bool, std::less<>> allHienQuaBay;
  // Seconds left on the mystic mountain's gem absorption; counted down here.
  float timeNuiThanBi = 0;
  bool xeminfodao = false;
  std::uint8_t choncongtrinh = 0;

  // ---- quick notices and the loading overlay
  // Shows s in the notice stack (the menu "infoitem" under trencung) for
  // `time` seconds; with disnable the item hides itself. "" shows nothing.
  void OnThongBaoNhanh(std::string_view s, float time, bool disnable);
  // Hides at once every notice whose text had `id` characters.
  void OffThongBaoNhanh(short id);
  // Shows (a) or hides the loading overlay, sets its text and enables its
  // button exactly when btok.
  void OnThongBao(bool a, std::string_view tb, bool btok);
  // Bound in the templates; it does nothing.
  void OpenMenuLoad(std::string_view /*namemenu*/) {}
  // Upgrade confirmations of the upgrade dialog, paid in currency s ("vang"
  // for gold ...); the island library registers them.
  void XnMuaCongTrinh(std::string_view s) { Ops().Run("XnMuaCongTrinh", s); }
  void NangCapDao(std::string_view s) { Ops().Run("NangCapDao", s); }

  // ---- the island row; the island library registers these operations
  // Shows the island i places to the right (negative: left) and asks the
  // server for it.
  void QuaDao(int i) { Ops().Run("QuaDao", i); }
  // Buys the offered island, paid in the currency word tienmua.
  void MuaDao(std::string_view tienmua) { Ops().Run("MuaDao", tienmua); }
  // Fetches and shows the upgrade price of the island on show.
  void XemNangCapDao() { Ops().Run("XemNangCapDao"); }
  // Press (true) and release of the island information button.
  void InfoDao(bool b) { Ops().Run("InfoDao", b ? 1 : 0); }
  // Destroys every island object but the anchor and the island on show.
  void DonDepDao() { Ops().Run("DonDepDao"); }
  // The replay's entry the scene can bind (the battle library's).
  void BatDauReplay() { Ops().Run("BatDauReplay"); }
  // The dragon object named id on the player's island dao ("BGDao" + dao
  // under AllDao, its child "RongDao"), or null.
  engine::SceneObject* FindRongDao(int dao, std::string_view id) const;
  void NangCapThanLong() { Ops().Run("NangCapThanLong"); }
  // Opens the dungeon map (the battle modes register it).
  void OpenMapPhoBan() { Ops().Run("OpenMapPhoBan"); }
  // ---- the world-boss lobby; the battle modes register these operations
  // Enters the lobby ("XemBoss"); also the way back after a world-boss fight.
  void VaoBossTheGioi() { Ops().Run("VaoBossTheGioi"); }
  // Builds the lobby from a lobby answer (also for a zone change).
  void loadbosstg(const RequestJson& json) { Ops().Run("loadbosstg", *sceneObject(), json); }
  // Places a player's figure and name plate in the lobby (the record travels
  // to the operation as {"tienhoa", "tenhienthi", "idfb", "toc",
  // "nameobjrong", "x", "y", "hieuung"}).
  void CreateUserTopBoss(int tienhoa, std::string_view tenhienthi, std::string_view idfb,
                         std::string_view toc, std::string_view nameobjrong, float x, float y,
                         bool hieuung) {
    RequestJson r;
    r["tienhoa"] = tienhoa;
    r["tenhienthi"] = tenhienthi;
    r["idfb"] = idfb;
    r["toc"] = toc;
    r["nameobjrong"] = nameobjrong;
    r["x"] = x;
    r["y"] = y;
    r["hieuung"] = hieuung;
    Ops().Run("CreateUserTopBoss", *sceneObject(), r);
  }
  // Shows the fight menu when no other fight screen is up.
  void OpenMenuDau() { Ops().Run("OpenMenuDau"); }
  // The overlay's button: hides the overlay.
  void TatThongBao() { OnThongBao(false, "", false); }
  // A download the session cannot go on without has failed (refused or
  // damaged package included): the full loading screen goes, the overlay
  // tells the player, and its button leads back to the sign-in scene.
  void OnTaiDuLieuLoi();

  // ---- banner and top bar
  // Shows or hides the banner; before hiding, its direct child "EffLenCap"
  // moves under the menus (keeping its world position).
  void SetPanelThangCap(bool set);
  // Waits 4 s, then hides the banner if it still shows exactly offname.
  // Run with StartRoutine(offlencap(text)).
  engine::Routine offlencap(std::string offname);
  // Runs action after sec seconds of game time (the time scale applies, the
  // battle replay speed does not) in a routine of the shell's object, so the
  // wait outlives the caller's object. Without a shell nothing runs (logged).
  // The event screens reach it as EventManager::StartDelay2; the battle code
  // below them calls it here.
  static void StartDelay2(std::function<void()> action, float sec);
  // Fills the experience bar of the cached menu "PanelInfoRong" (the image
  // on child 0 of its child 5) with exp / maxexp.
  void LoadExpRong(double exp, double maxexp);
  void DestroyObject(engine::SceneObject* g);
  // Quick notice "Sắp ra mắt!" for 2 s.
  void Sapramat();
  // The pressed control on the top bar opens the bag; elsewhere it closes
  // the panel that holds it.
  void OpenMenuTuiDo();
  // Asks "Bạn muốn đăng xuất ?" in the confirm dialog "MenuXacNhan" (under
  // "CanvasTrenCung"); its OK runs the operation "DangXuatFb", which the
  // sign-in library registers.
  void DangXuat();

  // ---- screen openers (buttons of the top bar and of menus)
  // Opens the signed-in player's profile "GiaoDienThongTin" under trencung;
  // nothing while the lion-dance screen is in the menu cache.
  void XemThongTin();
  // "Main" / "CloseBiaGame", sent past the send gate; the answer is ignored.
  void CheckBiaGame();
  // Asks in "MenuXacNhan" whether to open the help page; OK runs LinkFanpage.
  void btnHoTro();
  // The same dialog with the question `text`.
  void HoiMoFanpage(std::string_view text);
  // Fetches the help page's address (a plain GET without headers) and opens
  // it in the browser when it is an http or https address. The wait overlay
  // shows meanwhile and is hidden whatever the result.
  void LinkFanpage();
  // Fills the golden ("vang") or silver ("bac") dragon part-exchange panel
  // g: child 0 / 2 holds the five part pictures, child 0 / 3 the exchange
  // button, interactable only when the bag holds all five parts. Another
  // name leaves the pictures as they are. The list is named namerong and g
  // is shown.
  void MenuDoiRongVangBac(std::string_view namerong, engine::SceneObject* g);
  void OpenMenuNangSaoRongVangBac();
  // "Main" / "XemQuaOnline"; the answer goes to ResultQuaOnline.
  void XemQuaOnline();
  // "HapThuNgoc" / "GetData" (no data); the answer goes to ResultHapThuNgoc.
  void OpenGiaoDienHapThuNgoc();
  // "LongAp" / "GetData" (no data); the answer goes to ResultLongAp.
  void OpenGiaoDienLongAp();

  // The stats of one owned dragon: "TayTuy" / "XemHoaBuiRong" with {"id": id,
  // "dao": "true"}, not forced; the answer goes to ResultChiSoRong.
  void ChiSoRong(std::string_view id);

  // ---- answer handlers: status "0" opens the screen, any other shows the
  // answer's "message" for 2 s
  // Opens "MenuNhanQuaOnline" and hands it the gift rows ("data").
  void ResultQuaOnline(const RequestJson& answer);
  // Fills "MenuChiSoRong" (under the object tagged "trencung"): child 1 the
  // title, child 2 one row per stat named after it.
  void ResultChiSoRong(const RequestJson& answer);
  // "GiaoDienLanSu" (under trencung), "MenuLongAp", "MenuHapThuNgoc".
  void ResultLanSu(const RequestJson& answer);
  // Asks "LanSu" / "GetData" for the lion-dance screen (ResultLanSu opens it).
  void OpenGiaoDienLanSu();
  void ResultLongAp(const RequestJson& answer);
  void ResultHapThuNgoc(const RequestJson& answer);
  // Event screens: a visit to a friend ends first, the event menu opens
  // and takes the answer, the other islands are cleared; menulogin is
  // hidden whatever the answer.
  void ResultEventTrungThu2024(const RequestJson& answer);
  void ResultEventHalloween2024(const RequestJson& answer);
  // What an event opener does with the opened menu and the whole answer:
  // hands the answer to the screen's ParseData.
  using EventLoad = std::function<void(engine::SceneObject& menu, const RequestJson& answer)>;
  // An event screen's opening: the loading screen shows, and after 0.4 s
  // cls / method (no data, not forced) goes out. Status "0": a visit to a
  // friend ends first, the menu namemenu opens (cached or new, in the menu
  // cache, shown at sibling index 1), load gets it and the answer, the other
  // islands are cleared. Any other status shows "message" for 2 s. The
  // loading screen hides in both cases, and at once when there is no
  // request road to send on.
  void OpenEvent(std::string cls, std::string method, std::string namemenu, EventLoad load);
  // The mid-autumn 2024 screen ("EventTrungThu2024", menu
  // "MenuEventTrungThu2024", whose object takes that name) and the
  // Halloween 2024 screen ("EventHalloween2024", menu
  // "MenuEventHalloween2024"), both through OpenEvent with "GetData".
  void OpenMenuEvent();
  void OpenMenuEvent2();
  void ResultRaKhoi(const RequestJson& answer);
  // The voyage: the camera onto the island on show ("BGDao" + DangODao,
  // z -10), then OpenEvent with "EventHalloween2024" / "GetDataRaKhoi" and
  // the menu "MenuRaKhoi". Also the way back from an octopus battle.
  void OpenMenuRaKhoi();

  // Operations that later libraries register at start-up, by name:
  // CrGame::Ops().Set("DangXuatFb", fn).
  static CrGameOps& Ops();

  // ---- the screen as the transport sees it (GameScreen)
  engine::SceneObject* WaitOverlay() const override { return panelLoadDao.Get(); }
  engine::SceneObject* LoadingScreen() const override { return menulogin.Get(); }
  void ShowNotice(std::string_view text) override { OnThongBao(true, text, false); }
  void LoadFailed() override { OnTaiDuLieuLoi(); }
  const std::string& GameServerBase() const override { return ServerName; }
  void SetGameServerBase(std::string base) override { ServerName = std::move(base); }
  engine::Component& RoutineHost() override { return *this; }

  // ---- settings (stored under "nhac", "amthanh", "cauhinh")
  void SettingAmThanh();
  void SettingHieuUngAmThanh();
  void SettingCauHinh();

  // The look of the islands for an hour of the day (0..23): the tint's
  // alpha, the background sprite name ("" keeps the background) and
  // whether it is night.
  struct DayLook {
    float alpha;
    const char* background;
    bool night;
  };
  static DayLook LookForHour(int hour);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReadSettings();
  // True on status "0"; otherwise shows the answer's "message" for 2 s.
  bool AnswerOk(const RequestJson& answer);
  // Takes or creates namemenu (under parent, or the menu cache), shown at
  // sibling index 1, and runs operation with it and data. The menu, or null.
  engine::SceneObject* HandToScreen(const RequestJson& data, std::string_view namemenu,
                                    engine::SceneObject* parent,
                                    CrGameOps::Name<OpKind::Answer> operation);
  void OpenEventScreen(const RequestJson& answer, std::string_view namemenu,
                       CrGameOps::Name<OpKind::Answer> operation);
  void OpenEventScreen(const RequestJson& answer, std::string_view namemenu, const EventLoad& load);
  // The load that runs a screen's "<Screen>.ParseData" operation.
  static EventLoad RunParseData(CrGameOps::Name<OpKind::Answer> operation);
  void ApplyDayLook();
  engine::SceneObject* NoticeStack();
  engine::Text* QualityLabel() const;

  // The overlay's button leads back to the sign-in scene.
  bool backToSignIn_ = false;
};

}  // namespace game
