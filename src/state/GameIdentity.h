// GameIdentity: who the game is to its stores and the system: the application
// id ("com.busgame.citybus"), which the app hands the engine at start-up
// (eng::Application::setIdentifier) and the rate button's store link ends
// with.
#pragma once

namespace state::game {

inline constexpr const char* kAppId = "com.busgame.citybus";

}  // namespace state::game
