"use strict";
// The game the server plays: every area's state per account (one module each
// under lib/) and the two ways in, a road request and a channel emit. The
// server (server.js) is transport only; tests drive a Game directly.
//
//   const game = new Game(scenario, { deliver, accounts, host });
//   game.request(account, "Main/MuaDao", data) -> {answer, pushes, source}
//   game.emit(account, "QuaDao", arg)           -> {pushes, handled}
//
// Areas read the scenario as the account sees it (Scenario.forAccount: a
// demo's new player has a login snapshot and islands of its own).
// `source` is "state" when an area answered, "scenario" for the scenario's
// own fixed answer and "unknown" for its `unknownRequest`. `deliver(account,
// event, data)` pushes to every open channel of an account (areas that reach
// other accounts use it), `accounts()` lists the accounts with a channel.

const friends = require("./friends");
const { Islands } = require("./islands");
const { Breeding } = require("./breeding");
const { LineUp } = require("./lineup");
const { Battle } = require("./battle");
const { EggWheel } = require("./eggwheel");
const { Rewards } = require("./rewards");
const { Tutorial } = require("./tutorial");
const { Mail } = require("./mail");
const { Shop } = require("./shop");
const { Offers } = require("./offers");
const { Wheel } = require("./wheel");
const phoban = require("./phoban");
const { TayTuy } = require("./taytuy");
const { Incubator } = require("./incubator");
const { DragonCare } = require("./rebirth");
const { GiapRong } = require("./giaprong");
const { Replays } = require("./replays");
const { ThuThach } = require("./thuthach");
const { BossTheGioi } = require("./bosstg");
const { Online } = require("./online");
const { LoiDai } = require("./loidai");
const { LanSu } = require("./lansu");
const rankings = require("./rankings");
const { Bag } = require("./bag");
const { ThanLong } = require("./thanlong");
const { LineUps } = require("./lineups");
const { Palvenor } = require("./palvenor");
const { Profile } = require("./profile");
const { Gems } = require("./gems");
const { Events } = require("./events");
const { TrungThu2024 } = require("./trungthu");
const { TrungThu2023 } = require("./trungthu2023");
const { Hosted } = require("./hosted");
const { DiceChest } = require("./dicechest");
const { Valentine } = require("./valentine");
const { RongThan } = require("./rongthan");
const { Noel } = require("./noel");
const { SinhNhat } = require("./sinhnhat");
const { ThuyQuai } = require("./thuyquai");
const { Tet2024 } = require("./tet2024");
const { Earlier } = require("./earlier");
const { EnvelopeTree } = require("./earlierTet");
const { Voyage } = require("./voyage");
const { VuonHoa } = require("./vuonhoa");
const { RungTien } = require("./rungtien");

// Emits that carry a building purchase record: the record is an object; its
// JSON text form is refused.
const RECORD_EMITS = ["nangcapcongtrinh", "NangCapDao", "NangCapNhaApTrung"];

class Game {
  constructor(scenario, { deliver = () => {}, accounts = () => [], host = () => "127.0.0.1:0" } = {}) {
    this.scenario = scenario;
    this.host = host;
    const data = () => scenario.data;
    // The island state per account; the start scenario's `islands` ({startGold, price, owned}) shapes it.
    this.islands = new Islands(scenario.data.islands || {}, (account) => {
      const own = (scenario.data.perAccount || {})[account];
      return own && own.islands ? own.islands : null;
    });
    this.breeding = new Breeding(); // the breeding state per account
    this.lineUp = new LineUp(); // the battle line-up and team skills per account
    this.battle = new Battle(); // summons, deaths and rage of the running battle per account
    this.eggWheel = new EggWheel(); // the hatchery level and the egg wheel per account
    this.rewards = new Rewards(); // online and daily gifts, quest batches, card top-up per account
    this.tutorial = new Tutorial(); // a new player's name and first-play pushes
    this.friendBook = new friends.FriendBook(); // friend lists and gifts per account
    this.mail = new Mail();
    this.shop = new Shop(); // the shop and the watched advertisements per account
    this.offers = new Offers(data); // the limited-time event and the achievements per account
    this.wheel = new Wheel(); // the lucky wheel and the chest spins per account
    this.tayTuy = new TayTuy(data); // attribute rerolls and dragon dust per account
    this.incubator = new Incubator(); // the incubator's cages, level and breakthrough per account
    this.dragonCare = new DragonCare(); // rebirth, fixed transformations and the phoenix per account
    this.giapRong = new GiapRong(); // dragon armour per account
    this.replays = new Replays(); // stored fight records
    this.thuThach = new ThuThach(data); // the trial arena's rented line-up and run per account
    // The world boss and its lobby; its pushes reach other accounts too, after the answer.
    this.bossTG = new BossTheGioi((account, event, d) => setImmediate(() => deliver(account, event, d)));
    // The online arena's rooms, matchmaking and mirror relay.
    this.online = new Online(deliver, accounts,
      () => scenario.data.onlineLineUp || Battle.setUp(scenario.data));
    this.loiDai = new LoiDai(); // the challenge arena's ladder and challenges per account
    // The lion-dance boss per account; the scenario's `lansu` ({toc, tocwin}) names the tribes.
    this.lanSu = new LanSu(scenario.data.lansu || {});
    this.bag = new Bag(this.islands, (account) => scenario.forAccount(account)); // the bag's dragons and slots per account
    this.thanLong = new ThanLong(); // the divine dragons per account
    this.phobanProgress = new phoban.Progress(); // the dungeon levels each account cleared
    this.lineUps = new LineUps(() => this.bossTG.hp); // the red side of a battle per map
    this.palvenor = new Palvenor(this.islands, this.bag); // the island dragons' care
    this.profile = new Profile(this.islands, this.bag, (account) => scenario.forAccount(account)); // the player profile
    this.gems = new Gems(this.islands, (account) => scenario.forAccount(account)); // gem sockets and absorption
    this.events = new Events(data); // the event screens' check-in and shard exchange per account
    // The mid-autumn 2024 lantern trees; a friend's tree hears of help after the answer.
    this.trungThu = new TrungThu2024((account) => scenario.forAccount(account),
      (account, event, d) => setImmediate(() => deliver(account, event, d)));
    this.hosted = new Hosted(data); // the seal, blessing and pearl stage the event screens host
    this.rongThan = new RongThan(data, this.bag); // the dragon-ball event's draws, milestones, capsules and crafting per account
    this.noel = new Noel(data); // the Christmas 2023 journey per account
    this.thuyQuai = new ThuyQuai(data); // the sea-monster war per account
    this.earlier = new Earlier(data, this.bag, (account) => // the earlier event screens' plain GETs per account
      this.friendBook.request(scenario.forAccount(account), account, "Main/GetListFriend", { id: account }).data.allfriend);
    this.envelopeTree = new EnvelopeTree(data, this.bag); // the earlier Lunar New Year envelope tree per account
    this.voyage = new Voyage(data); // the Halloween voyage's boat, treasure and counters per account
    this.vuonHoa = new VuonHoa(data); // the flower garden's plots, beetles and lanterns per account
    this.tet2024 = new Tet2024(data); // the Lunar New Year 2024 tree, mini-game and exchange per account
    this.diceChest = new DiceChest(data); // the dice board and card chest the event screens host
    this.rungTien = new RungTien(data); // the enchanted forest's gift tree, egg chain and beetles per account
    // The birthday mission maps (2024 road, 2023 plain paths); hand-ins take bag dragons.
    this.sinhNhat = new SinhNhat((account) => scenario.forAccount(account), this.bag, undefined,
      (account) => this.earlier.friends(account));
    this.valentine = new Valentine(data); // the Valentine 2024 eggs, peacock, hammer shop and star-up gifts per account
    this.trungThu2023 = new TrungThu2023(data); // the mid-autumn 2023 record, mooncakes and quick play per account
  }

  // One road request of `account`: "class/method" and its data.
  request(account, name, data) {
    const scenario = this.scenario;
    const sd = scenario.forAccount(account);
    const [cls, method] = splitName(name);
    const fixed = Object.prototype.hasOwnProperty.call(sd.requests, name);
    let { answer, delayMs } = scenario.answerFor(name, account);
    let source = fixed ? "scenario" : "unknown";
    let pushes = [];
    // `take` keeps an area's answer; later areas override earlier ones.
    const take = (a) => {
      if (a === null || a === undefined) return;
      answer = a;
      source = "state";
    };
    const takeWithPushes = (own) => {
      if (!own) return;
      ({ answer, pushes } = own);
      source = "state";
    };
    // The island state answers its own requests (the purchase spends its
    // gold); what they changed follows as pushes on the account's channel.
    takeWithPushes(this.islands.request(account, name, data) || this.rewards.request(account, sd, name, data));
    takeWithPushes(this.mail.request(sd, account, name, data));
    takeWithPushes(this.tutorial.request(sd, account, name));
    if (name === "Main/GetFriend") take(friends.getFriend(sd, account, data));
    if (name === "Main/GetAvtFriend") take(friends.getAvtFriend(sd, account, data));
    if (cls === "Main") take(this.islands.view(account, method, data));
    if (name === "Main/xemRonglai") take(this.breeding.preview(account, data));
    take(this.lineUp.request(account, name, data));
    take(this.eggWheel.request(account, name, data));
    take(this.friendBook.request(sd, account, name, data));
    take(this.shop.request(sd, account, name, data));
    take(this.giapRong.request(sd, account, name, data));
    if (cls === "ThanhTuu") take(this.offers.request(account, method, data));
    take(this.wheel.request(sd, account, name, data));
    take(phoban.request(name, data));
    // A scenario's own answer of a "TayTuy" method (the dragon stats request) stays first.
    if (!fixed) take(this.tayTuy.request(account, name, data));
    if (cls === "LongAp") take(this.incubator.request(account, method, data));
    take(this.dragonCare.request(sd, account, name, data));
    take(this.replays.request(account, name, data, this.host()));
    take(this.thuThach.request(account, name, data));
    take(this.bossTG.request(account, name, data));
    take(this.online.request(account, name, data));
    take(this.loiDai.request(account, name, data));
    if (cls === "LanSu") take(this.lanSu.request(account, method, data));
    take(rankings.request(name, data));
    take(this.bag.request(account, name, data));
    take(this.thanLong.request(account, name, data));
    take(this.palvenor.request(account, name, data));
    take(this.profile.request(account, name, data));
    take(this.gems.request(account, name, data));
    take(this.events.request(account, name, data));
    takeWithPushes(this.trungThu.request(account, name, data));
    take(this.hosted.request(account, name, data));
    take(this.rongThan.request(account, name, data));
    take(this.voyage.request(account, name, data));
    take(this.vuonHoa.request(account, name, data));
    take(this.noel.request(account, name, data));
    take(this.thuyQuai.request(account, name, data));
    take(this.tet2024.request(account, name, data));
    take(this.diceChest.request(account, name, data));
    take(this.rungTien.request(account, name, data));
    take(this.sinhNhat.request(account, name, data));
    take(this.valentine.request(account, name, data));
    take(this.trungThu2023.request(account, name, data));
    return { answer, pushes, source, delayMs };
  }

  // One emit of `account` on its channel: the pushes back to that channel,
  // in order, and whether any area (or the scenario's `pushes`) took it.
  emit(account, event, arg) {
    const sd = this.scenario.forAccount(account);
    if (RECORD_EMITS.includes(event) && typeof arg === "string") {
      return { pushes: [], handled: true, refused: "a purchase record sent as text" };
    }
    const pushes = [];
    let handled = false;
    const add = (list) => {
      if (list === null || list === undefined || list === false) return;
      handled = true;
      if (Array.isArray(list)) pushes.push(...list);
    };
    add(this.islands.answer(account, event, arg) || this.rewards.answer(account, sd, event, arg));
    // A scenario with a `loginSnapshot` answers "Login" from the island state.
    if (event === "Login" && sd.loginSnapshot) {
      const base = this.scenario.fill(sd.loginSnapshot, this.host());
      // a new player who has chosen a name keeps it at the next sign-in
      if (sd.newPlayer && this.tutorial.nameOf(account)) base.tenhienthi = this.tutorial.nameOf(account);
      add([{ event: "LoginSuccess", data: this.islands.snapshot(account, base) }]);
    }
    add(this.tutorial.answer(sd, account, event, arg));
    const bred = this.breeding.answer(account, event, arg);
    add(bred);
    this.bag.receive(account, bred); // a newborn goes into the bag
    add(this.lineUp.answer(account, event, arg));
    // In an online fight the relay answers the team skills.
    const online = this.online.answer(account, event, arg);
    add(online);
    if (!(event === "useskill" && online)) add(this.battle.answer(sd, account, event, arg));
    add(this.thuThach.answer(account, event));
    add(this.loiDai.answer(sd, account, event, arg));
    add(this.eggWheel.answer(account, event, arg));
    add(this.friendBook.answer(sd, account, event, arg));
    add(this.bossTG.answer(account, event, arg));
    add(this.bag.answer(account, event, arg));
    add(this.phobanProgress.answer(account, event, arg));
    add(this.vuonHoa.answer(account, event, arg, Battle.setUp(sd)));
    const bought = this.shop.answer(sd, account, event, arg);
    if (bought) add(bought.pushes);
    // A battle on a map of the line-ups takes the scenario's set-up into its own pushes.
    const battle = this.lineUps.answer(sd, event, arg);
    add(battle);
    const scripted = battle ? [] : this.scenario.pushesFor(event, account);
    if (scripted.length > 0) handled = true;
    for (const push of scripted) {
      const data = push.data === "$arg0" ? arg : this.scenario.fill(push.data, this.host());
      pushes.push({ event: push.event, data, delayMs: push.delayMs });
    }
    return { pushes, handled, bought };
  }

  close() {
    this.online.close();
  }
}

function splitName(name) {
  const i = name.indexOf("/");
  return i < 0 ? [name, ""] : [name.slice(0, i), name.slice(i + 1)];
}

module.exports = { Game };
