// LevelContent: a level root whose objects are made only when the level is
// played. A mission scene holds every level root and start point (the
// controllers index them by level number), but building all of a level's
// objects when the scene loads costs time for levels nobody plays: a builder
// asked for a deferred level returns the root with its start point and this
// component, which remembers the builder and its parameters. The mission
// controller calls ensureBuilt(root) before it switches the root on; the
// objects are then made below the root, inactive with it, in the scene the
// root lives in, and their references resolve against that scene.
//
// Both level builders answer through LevelContent::answer: asked for a level
// they give the whole root, asked for it deferred the root with its start point
// and this component (whose parameters are the builder's own with "part":
// "content"), and asked for the content what the deferred root waits for.
//
// Rules: ensureBuilt builds once (a second call does nothing) and only on a
// root of a loaded scene; a root without this component counts as built. The
// content must not be referred to by scene objects outside it when the scene
// loads (the start point is the only part made up front).
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"

namespace world {

class LevelContent : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::string builder;  // the registered scene builder that makes the content
  std::string params;   // its parameters, JSON text
  bool built = false;

  // Makes the content of `root` if it waits for it; true when the root is
  // ready (built now, before, or nothing to build). False with an error line
  // when the builder fails.
  static bool ensureBuilt(eng::GameObject* root);
  // True when `root` still waits for its content.
  static bool pending(const eng::GameObject* root);

  // What a level builder was asked for: its params "part" (one of `parts`;
  // "level" when not given) and "deferred" (true or false, default false).
  // Throws std::runtime_error naming the bad member.
  struct Request {
    std::string part = "level";
    bool deferred = false;
  };
  static Request request(const nlohmann::json& params, std::initializer_list<const char*> parts);

  // A builder's answer for the parts "level" and "content". `root` is the
  // level root's own entry (name, position), `start` its start point (null:
  // none), `content` makes the rest below the root (the start point left
  // out). Part "level": the root, inactive, holding the start point and the
  // content, with a StaticBatch on every group of it; deferred: the root with
  // the start point and a LevelContent that asks `builder` for the rest;
  // part "content": the batched content alone.
  static nlohmann::json answer(const Request& req, const std::string& builder, const nlohmann::json& params,
                               nlohmann::json root, nlohmann::json start,
                               const std::function<nlohmann::json()>& content);
};

// The level builders' answers, kept: a level's objects are the same for the
// same definition and the same params every time, so they are made once and
// handed out again (the scene loader builds from the kept tree itself). An
// answer is keyed by its builder and its params (the level, the bus and
// controller paths, the part, deferred), and holds the definition it was made
// of: it is made again once that is no longer the kept definition (one of its
// files changed on disk). The builders read nothing else: no player state,
// no settings. The small answers (deferred roots, panels) are all kept; of
// the whole levels only the latest kWholeLevels asked for.
class KeptAnswers {
 public:
  static constexpr size_t kWholeLevels = 3;
  // The kept answer, or `make()` kept. `whole`: a level's whole content.
  static std::shared_ptr<const nlohmann::json> get(const std::string& builder, const nlohmann::json& params,
                                                   std::shared_ptr<const void> def, bool whole,
                                                   const std::function<nlohmann::json()>& make);
  static void forget();
  // The answers kept now: whole levels, or the small ones.
  static size_t size(bool whole);
};

}  // namespace world
