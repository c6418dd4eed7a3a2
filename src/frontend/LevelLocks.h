// LevelLocks: the lock rule both level lists share. Entry n (n >= 1) of a
// list's lock images belongs to level n + 1 and is open when that level's
// unlock key is 1 (the level chain's rule): then the lock image's parent
// button is interactable and the image is hidden; otherwise the button is not
// interactable and the image shows. Entry 0 (level 1) is never touched.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "state/LevelChain.h"

namespace frontend::levellocks {

void refresh(const std::vector<eng::Handle<eng::GameObject>>& lockImages, state::LevelKind kind);
// The lock images of a list, found below `list`: entry n is the "Lock" child
// of the button whose click calls `component`.Levels(n + 1), for every level
// of the chain. A level without such a button has an empty entry (one error line
// names them all). The lists fill their LockImages with it when the scene names none.
std::vector<eng::Handle<eng::GameObject>> find(const eng::GameObject& list, state::LevelKind kind,
                                               const std::string& component);
// Plays a list's click sound, when it has one.
void playClick(const eng::Handle<eng::AudioSource>& s);

}  // namespace frontend::levellocks
