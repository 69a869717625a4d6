#pragma once
// The live object tree as JSON, for checks from outside the process:
//
//   {"scenes": [
//     {"name": "Login", "objects": [
//       {"name": "Canvas", "active": true, "children": [
//         {"name": "btnDangNhap", "active": false, "children": []}]}]},
//     {"name": "DontDestroyOnLoad", "objects": [...]}]}
//
// Names and active-self flags only, children in sibling order: no component
// fields, so nothing a component holds (tokens, passwords) can reach it.

#include <string>

namespace app {

// The active scene, then the DontDestroyOnLoad objects, of the running Runtime.
std::string DumpScenes();
// Writes DumpScenes() to `path`; false (and `error` set) when it cannot.
bool WriteSceneDump(const std::string& path, std::string* error);

}  // namespace app
