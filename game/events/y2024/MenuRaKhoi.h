#pragma once
// The sea voyage of the Halloween 2024 event (menu "MenuRaKhoi"), a plain
// screen with two faces: the harbour panel "Panel" (the screen's first
// child) and the sea map "MapRaKhoi", a grid "PanelAllDao" of 5 rows by 9
// island cells that the boat sails one cell at a time. The game shell opens
// it (CrGame.OpenMenuRaKhoi) and hands it the whole "GetDataRaKhoi" answer.
//
// The map: child 0 the map picture (its rendered bounds are the map's
// edges), "PanelAllDao" (row r's child c is cell (r, c); a cell's first
// child named "Dao" + k, k = 1..6, is its island picture), "giaodiennut1"
// (the top bar: "Item" with the counters "txtTuiLuongThuc" and
// "txtDongXu", and the hidden chest "RuongKhoBau"). The boat `Thuyen`:
// child 0 the boat picture, child 1 the speech bubble (child 0 its text,
// child 1 the face animator).
//
// The harbour (the panel "Panel"): the turtle-dragon incubator
// "LongApRongRua" (its child "btn" receives the hatched dragon
// "imgRongRua"), the food-bag counter with its buy button, the merchant who
// trades the treasure map (menu `menumuakhobauRauDen`), the squirrel
// owner's and the doctor's houses and the three speakers' bubbles, and the
// home button, which closes the whole voyage.
//
// The octopus that ambushes the boat is fought ("DanhXucTu") as a tentacle
// battle on the battle stage, the voyage destroyed meanwhile; the battle's
// result goes through KetQua and its way back reopens the voyage.
//
// Every move is one "ChonDao" request; the boat follows a short path of
// waypoints and the camera follows it inside the map. Setting sail moves
// the map under the battle field's object and the top bar onto the top
// layer; they live outside the screen from then on.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleTypes.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/DraggableMap.h"
#include "game/events/common/GoHome.h"
#include "game/net/RequestJson.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class MenuRaKhoi : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuRaKhoi>& r);

  // The server class of the voyage's requests and its resource folder.
  static inline std::string nameEvent = "EventHalloween2024";
  // The live screen; set at creation.
  static inline engine::Ref<MenuRaKhoi> ins;

  static constexpr int kRows = 5;
  static constexpr int kCols = 9;
  // The boat and the following camera, in units a second.
  static constexpr float kSpeed = 7;
  // The follow starts once the boat is this close to the view's sides / top or bottom.
  static constexpr float kFollowX = 7, kFollowY = 4;

  // Anchored offsets inside a cell by island kind k (index k - 1): the
  // highlight and the cross.
  static constexpr std::array<engine::Vec2, 6> allPosEffectDao = {
      engine::Vec2{50, 84}, {48, 58.5f}, {46, 51}, {41, 55.3f}, {23, 66}, {41, 93}};
  static constexpr std::array<engine::Vec2, 6> allPosDauX = {
      engine::Vec2{97, -35}, {23.4f, -22.6f}, {47, -26}, {41, -30}, {23, -49}, {58, -31}};

  // Cells are {row, column}.
  using Cell = std::array<int, 2>;
  static bool InGrid(int hang, int cot) { return hang >= 0 && hang < kRows && cot >= 0 && cot < kCols; }
  // The neighbours of (hang, cot) in the order they are highlighted: right,
  // left, below, above (rows and columns inside the grid only).
  static std::vector<Cell> Neighbours(int hang, int cot);
  // The boat's waypoints from boat cell B (at b) to target cell T (at t,
  // its island picture at x daoX): same row, one waypoint at the island
  // (xuctu: 2.5 right of it towards a lower column, else 1.5 left of it);
  // another row, a step 3 aside (-2 towards a lower column), the vertical
  // leg and (unless xuctu) the island; bochay keeps only the last one.
  static std::vector<engine::Vec3> Waypoints(Cell from, engine::Vec3 b, Cell to, engine::Vec3 t,
                                             float daoX, bool xuctu, bool bochay);

  // ---- the template's objects
  engine::Ref<engine::SceneObject> Thuyen;        // the small boat
  engine::Ref<engine::Animator> animThuyenTo;     // the harbour's big boat
  engine::Ref<engine::SceneObject> EffectDao;     // highlight of a clickable island
  engine::Ref<engine::SceneObject> DauX;          // the cross on the previous cell
  engine::Ref<engine::SceneObject> ImgHopQua;     // the gift that flies after a move
  engine::Ref<engine::SceneObject> txtAnim;       // floating number; child 0 its text
  engine::Ref<engine::SceneObject> ChuyenCanh;    // the curtain
  engine::Ref<engine::SceneObject> XucTuXuatHien; // the octopus on the map
  // The incubator's start button and countdown (harbour).
  engine::Ref<engine::SceneObject> btnAptrung;
  engine::Ref<engine::Text> txtTimeApTrung;
  // The treasure-map trade menu, hidden under the screen until the merchant
  // is asked.
  engine::Ref<engine::SceneObject> menumuakhobauRauDen;
  // The two houses and their lit and dark pictures.
  engine::Ref<engine::Image> nhaSocChu, NhaBacSi;
  engine::SpritePtr nhaSocChuSang, NhaSocChuToi, NhaBacSiSang, NhaBacSiToi;
  // The speakers' texts (0 the squirrel owner, 1 the merchant, 2 the
  // doctor); each text's parent is its bubble.
  std::vector<engine::Ref<engine::Text>> txt;

  // ---- set by the screen
  Cell vitriThuyen{2, 4};
  Cell vitriKhoBau{0, 0};
  engine::Ref<engine::SceneObject> ViTriDao;  // the boat's cell
  // True while the boat moves; island clicks are ignored.
  bool thuyendi = false;
  std::vector<engine::Ref<engine::SceneObject>> allEffDao;
  engine::Ref<engine::SceneObject> imgMap;
  engine::Ref<engine::SceneObject> MapRaKhoi;
  engine::Ref<engine::SceneObject> PanelAllDao;
  engine::Ref<engine::SceneObject> giaodiennut1;
  // The HUD's online-gift button, borrowed while the screen lives.
  engine::Ref<engine::SceneObject> btnHopQua;
  // The draggable map (its camera is `cam`, its edges the map's).
  DraggableMap map;
  // The next treasure cell of the last move's answer (may be missing).
  RequestJson khoBauMoi;

  // ---- the harbour
  // Incubation seconds left and whether the countdown runs; the countdown
  // lives only here (a rebuilt screen starts at 0 and lets the server decide).
  float timeSec = 0;
  bool dem = false;
  // The food-bag buy pop-up and the way home.
  BuyPopup muaitem;
  GoHome venha;
  // The houses blink.
  bool chonNhaSoc = true, chonNhaBacSi = true;
  // The speakers' lines; `list` points at the three in speaker order (filled
  // at load), so a line replaced in an array is what the next chat says.
  std::vector<std::string> SocChat = {"Có rất nhiều đồ hiếm trong quán BA CON SÓC!"};
  std::vector<std::string> ThuongNhanChat = {"Bản đồ kho báu Râu Đen cho người anh hùng đây!"};
  std::vector<std::string> BacSiChat = {"Vô đây ta nâng cấp rồng cho nè!", "Cảm thấy Rồng chưa đủ mạnh? Bấm vào đây!"};
  std::vector<std::vector<std::string>*> list;
  static constexpr const char* kKhongCoBanDo =
      "<size=35>Khi nào có Bản đồ Kho báu Râu Đen thì hãy đến nói chuyện với ta</size>";

  MenuRaKhoi();

  void ParseData(const RequestJson& json);
  // The harbour's set-sail button and the map's back button.
  void OpenRaKhoi();
  void VeNhaRaKhoi();
  // Listener of every highlighted island.
  void ChonDao();
  void ThuyenDiChuyen(int cot, int hang, bool xuctu, bool bochay, const RequestJson& vitrikhobau);
  void LoadODao(int O, int hang);
  void AddBtnDao(int hang, int cot);
  void ClearAllEff();
  void LoadVitriThuyenTruocDo(int hang, int cot);
  void HienXucTu(engine::Vec3 v);
  void ScaleThuyen(int x);
  void LoadLuongThuc(int i);
  void LoadDongXu(int i);
  void HieuUngTxt(engine::SceneObject* tf, const std::string& str);
  // The boat's bubble shows hint i (1..5).
  void OnChatThuyen(int i);
  // A move from f to b heads towards the border on which treasure k lies
  // (its two right-most or left-most columns, its bottom or top row).
  static bool HuongVeKhoBau(Cell f, Cell b, Cell k);
  // b and k share a row or a column and lie one cell apart.
  static bool KeBen(Cell b, Cell k);
  // The hint at load, read against the cross's cell.
  void LoadChatThuyen();
  // The near check after a move (ambush, next to or on the treasure);
  // whether it showed a hint. On the treasure it starts the reset and takes
  // the next treasure from the move's answer.
  bool CheckGanNhat(bool xuctu);
  // The closer step: the near check, else hint 1.
  void ChatGanHon(bool xuctu);
  // The hint at the end of a move from cell p.
  void ChatSauKhiDi(Cell p, bool xuctu);
  // The cell under the cross, if the cross lies on a cell of the grid.
  std::optional<Cell> CellDauX() const;
  // The octopus's button: fight it or flee around it for one food bag.
  void BtnDanhXucTu();
  static constexpr const char* kHoiDanh =
      "Bạn có muốn chiến đấu với Bạch Tuộc Ma để nhận thêm quà và tiếp tục chặng đường hay không?";
  // The fight ("DanhXucTu"): on its answer the voyage makes way for a
  // tentacle battle against the octopus (template "GameData/LanSu/" + the
  // answer's "NameBoss").
  void DanhXucTu();
  static constexpr const char* kLanSu = "GameData/LanSu/";
  static constexpr const char* kHinhNen = "BGBachTuoc";
  // The result entry of the octopus battle: the callable sends
  // "KetQuaKetLieu" and shows the result panel, or (quayve) reopens the
  // voyage. It outlives the screen.
  static std::function<void()> KetQua(KetQuaTranDau kq, bool quayve);
  static constexpr const char* kHoiBoChay =
      "Bạn có muốn sử dụng thêm 1 Túi lương thực để đi đường vòng tránh quái vật hay không?";
  // The boat found the treasure: the chest, its gift and back to the
  // harbour cell under the curtain.
  void ResetDao();
  void Drag(bool b) { map.drag = b; }
  engine::Vec3 Clampcamera(engine::Vec3 p) const { return map.Clampcamera(p); }
  // The pressed control shows the picture at path, at its native size.
  void ChangeSprite(const std::string& path);

  // The incubator: start, receive the hatched dragon, write the countdown.
  void ApTrung();
  void NhanRong();
  void DisplayTime();
  // The food-bag buy pop-up.
  VELMORA_BUY_POPUP_METHODS(muaitem)
  static std::string txtTv(std::string_view s);
  // The merchant: the check, one prize of the trade menu, closing it.
  void XemKhoBau();
  void MuaKhoBau(const std::string& nameitem);
  void HuyMua();
  // The houses: one blinking step; the press feedback.
  void AnimNhaSangToi();
  void BtnNhaSocChu(bool b);
  void BtnNhaBacSi(bool b);
  void OpenQuan3ConSoc();
  void OpenMenuNangSao();
  // Leaves the voyage for the home island.
  void VeNha();

  // Cell (hang, cot) of the grid, or null.
  engine::SceneObject* CellAt(int hang, int cot) const;
  // The octopus is on the map.
  bool XucTuDangHien() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Routine RaKhoi(engine::Ref<engine::SceneObject> button);
  // The chat cycle of speaker i and one line of it.
  engine::Routine delaychat(int i);
  engine::Routine StartChats();
  void Say(int i);
  engine::SceneObject* BubbleOf(int i) const;
  void NoMapLine();
  void Countdown();
  engine::SceneObject* Incubator() const;
  engine::Routine Received();
  engine::Routine ResetDaoRoutine();
  void HoiBoChay();
  void VaoTranXucTu(const RequestJson& answer);
  // What the voyage moved out of the screen (the top bar, the map, the
  // curtain and the incubator's controls).
  std::vector<engine::SceneObject*> MovedOut() const;
  void BoChay();
  engine::Routine DiChuyen(std::vector<engine::Vec3> path, Cell to, bool xuctu, bool bochay);
  void PlaceBoat(engine::SceneObject* cell);
  void Curtain(bool show);
  engine::SceneObject* Bubble() const;
  engine::SceneObject* HarbourPanel() const;
  engine::SceneObject* Counter(const char* name) const;
  void MoveIncubatorControls(engine::SceneObject* parent, bool first);

  std::vector<engine::RoutineHandle> chats_;
};

}  // namespace game
