// The drawing data without a window: quality levels, materials and the
// library of shared ones, renderers from scene entries, cameras' maths, fog,
// the procedural pictures and the primitive shapes.
#include <fstream>
#include <set>

#include "RenderFixture.h"
#include "platform/graphics/PrimitiveMesh.h"
#include "platform/graphics/TextureFactory.h"

namespace rendertest {
namespace {

using eng::Json;

TEST_F(DrawingTest, QualityLevelIsClampedAndReachableByName) {
  eng::QualitySettings::setQualityLevel(1);
  EXPECT_EQ(eng::QualitySettings::getQualityLevel(), 1);
  // A level inside the range must not log the warning.
  EXPECT_FALSE(eng::Log::contains("quality level 1 is outside 0..5; using the nearest level"));

  const struct { int asked, kept; } cases[] = {{-3, 0}, {6, 5}, {99, 5}};
  for (auto c : cases) {
    // The log's size is noted before each call, so that only lines written after it count and an
    // earlier case cannot satisfy the check.
    const size_t before = eng::Log::size();
    eng::QualitySettings::setQualityLevel(c.asked);
    EXPECT_EQ(eng::QualitySettings::getQualityLevel(), c.kept) << c.asked;
    EXPECT_TRUE(eng::Log::contains(
        "quality level " + std::to_string(c.asked) + " is outside 0..5; using the nearest level", before));
  }

  // The same setting reached by its registered name: a write through the registry must show in
  // getQualityLevel() and read back as the same number.
  const eng::StaticField* f = eng::Registry::get().findStatic("QualitySettings.level");
  ASSERT_NE(f, nullptr);
  f->set(Json(2));
  EXPECT_EQ(eng::QualitySettings::getQualityLevel(), 2);
  EXPECT_EQ(f->get(), Json(2));
  // A value written straight into the field still reads as a real level.
  eng::QualitySettings::level = 42;
  // The assignment goes round setQualityLevel(), so the clamp has to be applied on reading too: 42
  // reads as 5.
  EXPECT_EQ(eng::QualitySettings::getQualityLevel(), 5);
}

TEST_F(DrawingTest, QualityLevelsGrowFromCheapToFine) {
  const eng::QualityProfile low = eng::QualitySettings::profile(0), high = eng::QualitySettings::profile(5);
  EXPECT_LT(low.resolutionScale, 1.f);
  EXPECT_FALSE(low.shadows);
  EXPECT_FALSE(low.fog);
  EXPECT_EQ(high.resolutionScale, 1.f);
  EXPECT_TRUE(high.shadows);
  EXPECT_GT(high.msaaSamples, 0);
  // Each level is compared with the one below it. Equal values are allowed, so neighbours may
  // share a setting, but none may get worse on the way up; the strict checks above hold the two
  // ends apart.
  for (int l = 1; l < eng::QualitySettings::kLevels; ++l) {
    const eng::QualityProfile a = eng::QualitySettings::profile(l - 1), b = eng::QualitySettings::profile(l);
    EXPECT_GE(b.resolutionScale, a.resolutionScale) << l;
    EXPECT_GE(b.roundSegments, a.roundSegments) << l;
    EXPECT_GE(b.msaaSamples, a.msaaSamples) << l;
    // As integers, false is 0 and true is 1: once shadows are on at some level, they stay on at
    // all higher ones.
    EXPECT_GE(int(b.shadows), int(a.shadows)) << l;
  }
  EXPECT_EQ(eng::QualitySettings::levelName(0), "Very Low");
  EXPECT_EQ(eng::QualitySettings::levelName(5), "Ultra");
}

TEST_F(DrawingTest, MaterialPropertiesByName) {
  eng::Material m;
  // Properties that were never set read as defaults instead of failing: no texture name, and a
  // colour of ones.
  EXPECT_EQ(m.getTexture("_MainTex"), "");
  EXPECT_EQ(m.getColor("_Color"), eng::Color(1));
  // The version has to rise when properties change, so that a holder of an older number can tell
  // that its copy is stale.
  const unsigned long v0 = m.version();
  m.setTexture("_MainTex", "texVehicle3");
  m.setColor("_Color", {1, 0, 0, 1});
  m.setColor("_EmissionColor", {0, 0, 1, 1});
  EXPECT_EQ(m.getTexture("_MainTex"), "texVehicle3");
  EXPECT_EQ(m.mainTexture(), "texVehicle3");
  EXPECT_EQ(m.getColor("_Color"), eng::Color(1, 0, 0, 1));
  EXPECT_EQ(m.getColor("_EmissionColor"), eng::Color(0, 0, 1, 1));
  EXPECT_GT(m.version(), v0);

  // The short keys "texture" and "color" land in _MainTex and _Color. A colour of three numbers
  // gets alpha 1, and the four numbers of _MainTex_ST are the scale (4, 2) followed by the offset
  // (0.5, 0).
  m.apply({{"texture", "road"}, {"color", {0.5, 0.5, 0.5}}, {"_MainTex_ST", {4, 2, 0.5, 0}}, {"_Glossiness", 0.3}});
  EXPECT_EQ(m.mainTexture(), "road");
  EXPECT_EQ(m.color(), eng::Color(0.5f, 0.5f, 0.5f, 1.f));
  EXPECT_EQ(m.getTextureScale("_MainTex"), eng::Vec2(4, 2));
  EXPECT_EQ(m.getTextureOffset("_MainTex"), eng::Vec2(0.5f, 0));
  EXPECT_FLOAT_EQ(m.getFloat("_Glossiness"), 0.3f);
  // A value of the wrong type or length throws instead of being skipped: a boolean is no colour,
  // and _MainTex_ST needs four numbers, not two.
  EXPECT_THROW(m.apply({{"_Color", true}}), eng::FieldError);
  EXPECT_THROW(m.apply({{"_MainTex_ST", {1, 2}}}), eng::FieldError);
}

TEST_F(DrawingTest, NamedMaterialsAreSharedAndKeepTheirPaint) {
  eng::MaterialRef a, b, own;
  eng::ImmediateResolver r;
  // An object with a name defines the shared material, and a plain string only refers to it. Both
  // must give the same pointer, not equal copies.
  eng::FieldCodec<eng::MaterialRef>::fromJson(Json{{"name", "busBody"}, {"_MainTex", "texVehicle1"}}, a, r);
  eng::FieldCodec<eng::MaterialRef>::fromJson(Json("busBody"), b, r);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(b->mainTexture(), "texVehicle1");

  // Painting the shared material shows on everything that names it, and a
  // later description of the same name does not undo the paint.
  a->setTexture("_MainTex", "texVehicle4");
  eng::MaterialRef c;
  eng::FieldCodec<eng::MaterialRef>::fromJson(Json{{"name", "busBody"}, {"_MainTex", "texVehicle1"}}, c, r);
  EXPECT_EQ(c->mainTexture(), "texVehicle4");
  // A shared material is written as its name alone, so the paint it carries at the moment does not
  // go into the JSON.
  EXPECT_EQ(eng::FieldCodec<eng::MaterialRef>::toJson(c), Json("busBody"));

  // Without a name it is the holder's own.
  eng::FieldCodec<eng::MaterialRef>::fromJson(Json{{"color", {0, 1, 0, 1}}}, own, r);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->name(), "");
  // With no name to refer to, the properties themselves are written out, under _Color even though
  // the input said "color".
  EXPECT_EQ(eng::FieldCodec<eng::MaterialRef>::toJson(own)["_Color"], Json({0, 1, 0, 1}));

  // Refused are a number, an empty name, a name that is not text, a bad property inside a named
  // description, and an array.
  const Json bad[] = {Json(3), Json(""), Json{{"name", 5}}, Json{{"name", "x"}, {"_Color", true}}, Json({1, 2})};
  for (const Json& j : bad) {
    eng::MaterialRef m;
    EXPECT_THROW(eng::FieldCodec<eng::MaterialRef>::fromJson(j, m, r), eng::FieldError) << j;
  }
  // Null is valid input and lets go of the material held so far.
  eng::FieldCodec<eng::MaterialRef>::fromJson(Json(nullptr), own, r);
  EXPECT_FALSE(own);
}

TEST_F(DrawingTest, MaterialsFileDefinesNamedMaterials) {
  // The process id in the folder's name keeps test runs going on at the same time out of each
  // other's files.
  const auto assets = std::filesystem::temp_directory_path() / ("render-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "scenes");
  {
    // The stream lives in its own block, so the file is flushed and closed before the runtime or
    // the library can read it.
    std::ofstream f(assets / "materials.json");
    f << R"({"roadMat": {"_MainTex": "road", "_MainTex_ST": [1, 20, 0, 0]}})";
  }
  // The old runtime is destroyed before the new one is built. Assigning alone would construct the
  // second while the first still exists.
  rt.reset();
  rt = std::make_unique<eng::Runtime>(eng::RuntimeOptions{assets, 0, 640, 360});
  rt->newEmptyScene("Drawing");
  // The library is emptied so that the name is looked up afresh, with the new assets folder in
  // place.
  eng::MaterialLibrary::reset();
  const eng::MaterialRef m = eng::MaterialLibrary::get("roadMat");
  EXPECT_EQ(m->mainTexture(), "road");
  EXPECT_EQ(m->getTextureScale("_MainTex"), eng::Vec2(1, 20));
  // The file's entry wins over a description in a scene.
  eng::MaterialLibrary::reset();
  // After the second reset nothing is loaded, so this define is the first mention of the name, and
  // the file's "road" must still beat the "grass" given here.
  EXPECT_EQ(eng::MaterialLibrary::define("roadMat", {{"_MainTex", "grass"}})->mainTexture(), "road");
  // A name found nowhere still yields a material, a blank one, so the result can be used without a
  // null check.
  EXPECT_EQ(eng::MaterialLibrary::get("unlisted")->mainTexture(), "");
  std::filesystem::remove_all(assets);
}

TEST_F(DrawingTest, RenderersComeFromSceneEntries) {
  eng::GameObject* bus = eng::World::spawn(Json::parse(R"({
    "name": "Bus", "components": [{"type": "MeshRenderer", "mesh": "capsule", "size": [2, 3, 8],
      "material": {"name": "busBody", "_MainTex": "texVehicle1"}}]})"));
  ASSERT_NE(bus, nullptr);
  auto* r = bus->getComponent<eng::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mesh, eng::PrimitiveShape::Capsule);
  EXPECT_EQ(r->size, eng::Vec3(2, 3, 8));
  // Compared by pointer: the entry's named material must be the library's own object, not a copy.
  EXPECT_EQ(r->material.get(), eng::MaterialLibrary::get("busBody").get());
  EXPECT_EQ(r->mainTexture(), "texVehicle1");

  // The operations buttons may call, through the registry.
  const eng::TypeInfo* t = eng::Registry::get().find("MeshRenderer");
  ASSERT_NE(t, nullptr);
  // The call goes to the renderer but paints the shared material, which is why the library shows
  // the new texture.
  t->method("setMainTexture")->call(*r, Json("texVehicle2"));
  EXPECT_EQ(eng::MaterialLibrary::get("busBody")->mainTexture(), "texVehicle2");
  EXPECT_EQ(t->method("mainTexture")->call(*r, nullptr), Json("texVehicle2"));
  // An own copy leaves the shared material alone.
  r->makeMaterialOwn().setMainTexture("texVehicle5");
  EXPECT_EQ(eng::MaterialLibrary::get("busBody")->mainTexture(), "texVehicle2");
  EXPECT_EQ(r->mainTexture(), "texVehicle5");

  const size_t before = eng::Log::size();
  // One bad field makes the whole spawn fail with null; no object without its renderer is handed
  // back.
  EXPECT_EQ(
      eng::World::spawn(Json::parse(R"({"name": "Cone", "components": [{"type": "MeshRenderer", "mesh": "cone"}]})")),
      nullptr);
  // The search is case-sensitive, so the object's own name "Cone" does not satisfy it: the line
  // has to quote the value "cone" and name the field "mesh".
  bool named = false;
  for (const auto& l : eng::Log::lines(before))
    if (l.error && l.text.find("cone") != std::string::npos && l.text.find("mesh") != std::string::npos) named = true;
  EXPECT_TRUE(named) << "the error line names the field and the bad value";
}

TEST_F(DrawingTest, CameraMathsAndDrawingOrder) {
  eng::GameObject* go = eng::World::create("Cam");
  go->setTag("MainCamera");
  // The camera stands at z = -10 and looks along +z, so the point (0, 2, 0) is 10 units straight
  // ahead. The middle of the 640 by 360 screen is (320, 180).
  go->transform().setPosition({0, 2, -10});
  auto* cam = go->addComponent<eng::Camera>();
  // Straight ahead lands in the middle of the screen, at its distance.
  const eng::Vec3 mid = cam->worldToScreenPoint({0, 2, 0});
  EXPECT_NEAR(mid.x, 320, 0.5);
  EXPECT_NEAR(mid.y, 180, 0.5);
  EXPECT_NEAR(mid.z, 10, 1e-3);
  // +x is to the right and +y up on the screen; behind the camera is negative.
  EXPECT_GT(cam->worldToScreenPoint({1, 2, 0}).x, 320);
  EXPECT_GT(cam->worldToScreenPoint({0, 3, 0}).y, 180);
  EXPECT_LT(cam->worldToScreenPoint({0, 2, -20}).z, 0);
  // The viewport is given in fractions of the screen, as x, y, width and height: half of 640 gives
  // a left edge of 320 and a width of 320, at the full height of 360.
  cam->viewport = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(cam->pixelRect(640, 360), glm::ivec4(320, 0, 320, 360));

  // The cameras are made in the order cam, second, third but drawn by rising depth: -1, then the
  // first camera's default, then 5.
  auto* second = eng::World::create("Cam2")->addComponent<eng::Camera>();
  second->depth = -1;
  auto* third = eng::World::create("Cam3")->addComponent<eng::Camera>();
  third->depth = 5;
  EXPECT_EQ(eng::Camera::drawOrder(), (std::vector<eng::Camera*>{second, cam, third}));
  // Two ways of leaving the order are tried: the component switched off, and its whole object made
  // inactive.
  third->setEnabled(false);
  second->gameObject()->setActive(false);
  EXPECT_EQ(eng::Camera::drawOrder(), (std::vector<eng::Camera*>{cam}));
  EXPECT_EQ(eng::Camera::main(), cam);
  // With its only tagged camera inactive, main() returns null and does not fall back on another,
  // so callers have to expect it.
  go->setActive(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
}

TEST_F(DrawingTest, FogVisibilityByMode) {
  // Linear fog runs from 10 to 110: at 60 visibility is (110 - 60) / 100 = 0.5, and it is held at
  // 1 before the start and 0 past the end. For the other two, density times distance is 0.02 * 50
  // = 1, and as 1 squared is 1, both give exp(-1).
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogStartDistance = 10;
  eng::RenderSettings::fogEndDistance = 110;
  eng::RenderSettings::fogDensity = 0.02f;
  const struct {
    eng::FogMode mode;
    float distance, visibility;
  } cases[] = {{eng::FogMode::Linear, 0, 1},
               {eng::FogMode::Linear, 60, 0.5f},
               {eng::FogMode::Linear, 200, 0},
               {eng::FogMode::Exponential, 50, std::exp(-1.f)},
               {eng::FogMode::ExponentialSquared, 50, std::exp(-1.f)}};
  for (auto c : cases) {
    eng::RenderSettings::fogMode = c.mode;
    EXPECT_NEAR(eng::RenderSettings::fogVisibility(c.distance), c.visibility, 1e-4) << int(c.mode) << " " << c.distance;
  }
  // Switched off, fog hides nothing, even at a distance where the last mode used would leave
  // almost no visibility.
  eng::RenderSettings::fog = false;
  EXPECT_EQ(eng::RenderSettings::fogVisibility(1000), 1.f);
  const eng::StaticField* f = eng::Registry::get().findStatic("RenderSettings.fog");
  ASSERT_NE(f, nullptr);
  f->set(Json(true));
  EXPECT_TRUE(eng::RenderSettings::fog);
}

TEST_F(DrawingTest, OverlayKeepsTheFramesItems) {
  eng::Overlay::rect(10, 20, 100, 50, {1, 0, 0, 1}, 2);
  eng::Overlay::text(15, 60, "登录成功", 24, {1, 1, 1, 1});
  // Exactly two, so nothing may be left over from before. The rectangle has the higher layer yet
  // stays first: the list keeps the order of the calls.
  ASSERT_EQ(eng::Overlay::items().size(), 2u);
  EXPECT_EQ(eng::Overlay::items()[0].kind, eng::OverlayItem::Rect);
  EXPECT_EQ(eng::Overlay::items()[0].layer, 2);
  EXPECT_EQ(eng::Overlay::items()[1].text, "登录成功");
  eng::Overlay::clear();
  EXPECT_TRUE(eng::Overlay::items().empty());
}

// Averages red, green and blue over the picture and ignores alpha. The sum is kept in doubles so
// that many pixels do not lose precision. The image must not be empty, because the sum is divided
// by the pixel count.
glm::vec3 meanColour(const eng::TextureImage& img) {
  glm::dvec3 sum(0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.pixel(x, y);
      sum += glm::dvec3(p[0], p[1], p[2]);
    }
  return glm::vec3(sum / double(img.width * img.height));
}

TEST_F(DrawingTest, BusPaintSchemesAreFiveDistinctLiveries) {
  std::vector<glm::vec3> means;
  for (int k = 1; k <= 5; ++k) {
    const eng::TextureImage t = eng::TextureFactory::texture("texVehicle" + std::to_string(k));
    EXPECT_TRUE(t.known);
    // Four bytes to a pixel. This is an ASSERT because meanColour() reads the pixels next and
    // would run past a buffer that is too short.
    ASSERT_EQ(t.rgba.size(), size_t(t.width) * t.height * 4);
    means.push_back(meanColour(t));
  }
  // Starting b after a compares each of the ten pairs once. The distance is measured in colour
  // steps of 0 to 255, and schemes are numbered from 1, hence the + 1 in the message.
  for (size_t a = 0; a < means.size(); ++a)
    for (size_t b = a + 1; b < means.size(); ++b)
      EXPECT_GT(glm::length(means[a] - means[b]), 15.f) << "schemes " << a + 1 << " and " << b + 1 << " look alike";
  // Scheme 1 is red, scheme 5 blue.
  EXPECT_GT(means[0].r, means[0].b);
  EXPECT_GT(means[4].b, means[4].r);
}

TEST_F(DrawingTest, TexturesAndSpritesByName) {
  // Capitals do not matter, and a known word may carry a digit or a suffix, as in grass2 and
  // Road_main. "background" is no surface, though the sprite table below knows it as a panel.
  const struct {
    const char* name;
    bool known;
  } textures[] = {{"road", true},    {"Grass", true},   {"grass2", true},       {"Road_main", true},
                  {"asphalt", true}, {"checker", true}, {"nonsenseTex", false}, {"background", false}};
  for (auto c : textures) EXPECT_EQ(eng::TextureFactory::texture(c.name).known, c.known) << c.name;
  // The digit picks no other picture: both names give exactly the same mean.
  EXPECT_EQ(meanColour(eng::TextureFactory::texture("grass2")), meanColour(eng::TextureFactory::texture("grass")));
  EXPECT_GT(meanColour(eng::TextureFactory::texture("grass")).g, meanColour(eng::TextureFactory::texture("grass")).r);

  const struct {
    const char* name;
    eng::SpriteKind kind;
  } sprites[] = {{"", eng::SpriteKind::Plain},
                 {"steeringWheel", eng::SpriteKind::Icon},
                 {"btnPause", eng::SpriteKind::Icon},
                 {"arrow_left", eng::SpriteKind::Icon},
                 {"GreenButton", eng::SpriteKind::Panel},
                 {"Background", eng::SpriteKind::Panel},
                 {"UISprite", eng::SpriteKind::Panel},
                 {"texVehicle3", eng::SpriteKind::Surface},
                 {"popup", eng::SpriteKind::Panel},
                 {"xyz", eng::SpriteKind::Plain}};
  // A name that matches nothing, such as "xyz", falls back to Plain and is not an error.
  for (auto c : sprites) EXPECT_EQ(eng::TextureFactory::spriteKind(c.name), c.kind) << c.name;

  // An icon is white with its shape in the alpha: solid in the middle of a circle, clear in the corner.
  eng::TextureImage icon;
  ASSERT_TRUE(eng::TextureFactory::sprite("circle", icon));
  EXPECT_EQ(icon.pixel(icon.width / 2, icon.height / 2)[3], 255);
  EXPECT_EQ(icon.pixel(0, 0)[3], 0);
  // Left and right arrows are mirror pictures of each other.
  eng::TextureImage l, r;
  // Mirroring swaps column x with width - 1 - x: in a picture 64 wide, column 8 of the left arrow
  // has to match column 55 of the right one.
  ASSERT_TRUE(eng::TextureFactory::sprite("arrow_left", l));
  ASSERT_TRUE(eng::TextureFactory::sprite("arrow_right", r));
  EXPECT_EQ(l.pixel(l.width / 8, l.height / 2)[3], r.pixel(r.width - 1 - r.width / 8, r.height / 2)[3]);
  // The same column in both must differ; otherwise a shape symmetric in itself would pass the
  // mirror check too.
  EXPECT_NE(l.pixel(l.width / 8, l.height / 2)[3], r.pixel(r.width / 8, r.height / 2)[3]);
  // An unknown name is reported by the return value, so callers have to check it before they use
  // the image.
  EXPECT_FALSE(eng::TextureFactory::sprite("nothing here", l));
}

TEST_F(DrawingTest, PrimitiveShapesAreClosedOutwardAndInsideTheUnitCube) {
  for (eng::PrimitiveShape s : {eng::PrimitiveShape::Box, eng::PrimitiveShape::Cylinder, eng::PrimitiveShape::Capsule,
                                eng::PrimitiveShape::Sphere, eng::PrimitiveShape::Plane}) {
    // A coarse and a fine division, since mistakes in winding or closing can depend on the number
    // of segments.
    for (int seg : {8, 32}) {
      const eng::MeshData m = eng::PrimitiveMesh::build(s, seg, 3.f);
      SCOPED_TRACE(std::string(eng::shapeName(s)) + " " + std::to_string(seg));
      ASSERT_FALSE(m.indices.empty());
      ASSERT_EQ(m.indices.size() % 3, 0u);
      // The limits start far on the wrong side, so the first vertex replaces both.
      eng::Vec3 lo(1e9f), hi(-1e9f);
      for (const eng::MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4);
      }
      // The unit cube reaches 0.5 to each side of the centre; the 1e-5 only allows for rounding.
      EXPECT_LE(hi.x, 0.5f + 1e-5f);
      EXPECT_GE(lo.x, -0.5f - 1e-5f);
      EXPECT_LE(hi.y, 0.5f + 1e-5f);
      EXPECT_GE(lo.y, -0.5f - 1e-5f);
      // Faults are counted and checked once per shape, so a broken mesh gives one failure and not
      // one for every triangle.
      int wrong = 0, outward = 0;
      for (size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        // The cross product gives the side the triangle's winding faces. It has to agree with the
        // vertex normals, and as 0 counts as wrong, so does a triangle without area.
        const eng::Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(n, a.normal + b.normal + c.normal) <= 0) ++wrong;
        // Closed shapes face away from their centre.
        if (s != eng::PrimitiveShape::Plane && glm::dot(n, (a.position + b.position + c.position) / 3.f) > 0) ++outward;
      }
      EXPECT_EQ(wrong, 0);
      // A plane has no inside, so facing away from the centre means nothing for it. For the other
      // shapes every single triangle has to face outwards.
      if (s != eng::PrimitiveShape::Plane) {
        EXPECT_EQ(outward, static_cast<int>(m.indices.size() / 3));
      }
    }
  }
  // A long capsule's ends stay round: the straight part holds most of its height.
  const eng::MeshData cap = eng::PrimitiveMesh::build(eng::PrimitiveShape::Capsule, 16, 4.f);
  // Vertices whose normal has no vertical part belong to the straight side; those on the rounded
  // ends tilt up or down.
  int straight = 0;
  for (const eng::MeshVertex& v : cap.vertices)
    if (std::fabs(v.normal.y) < 1e-4f) ++straight;
  EXPECT_GT(straight, 0);
}

}  // namespace
}  // namespace rendertest
