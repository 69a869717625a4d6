#pragma once
// The live object tree as JSON, for checks from outside the process:
//
//   {"scenes": [
//     {"name": "Login", "objects": [
//       {"name": "Canvas", "active": true, "children": [
//         {"name": "btnDangNhap", "active": false, "children": []}]}]},
//     {"name": "DontDestroyOnLoad", "objects": [...]}]}
//
// Names and active-self flags, children in sibling order, and on an object
// in view with a text label the text it shows ("text", what a screenshot
// shows too): no other component field and no hidden label, so nothing a
// component holds (tokens, passwords) can reach it; a password field's label
// shows only its mask.
//
// An object in view also gives where it lies on the screen, as
// [left, top, width, height] in window pixels from the top-left corner (the
// pointer's and a screenshot's counting): "rect", where it is drawn (a UI
// rectangle, or a sprite through the main camera), and "hit", the box of
// its collider, where a tap reaches it; and "picture", the name of the
// picture it draws (its Image's or sprite's).

#include <string>

namespace app {

// The active scene, then the DontDestroyOnLoad objects, of the running Runtime.
std::string DumpScenes();
// Writes DumpScenes() to `path`; false (and `error` set) when it cannot.
bool WriteSceneDump(const std::string& path, std::string* error);

}  // namespace app
