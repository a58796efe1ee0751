/*
 * Tests scene loading end to end through small in-memory documents: a fixture registers three
 * types and a two-object scene, and each test loads it or a document of its own. They check how
 * references, assets and templates resolve, what survives a scene change, and how broken content
 * is reported. Queued loads take effect only when a test calls Step, while LoadSceneNow acts at
 * once.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/scene/Component.h"
#include "engine/types/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// An asset with one scalar and one list field, so that both kinds are read from a document.
class Tuning : public Asset {
public:
    int lives = 0;
    std::vector<float> speeds;
};

// Gives the searches a base type to ask for and holds a field that Linked only gets by
// inheritance.
class Base : public Component {
public:
    std::string label;
};

// Has one field for each way a document value is resolved: another component, a Transform, a
// shared asset and a plain vector.
class Linked : public Base {
public:
    Ref<Linked> other;
    Ref<Transform> anchor;
    std::shared_ptr<Tuning> tuning;
    Vector3 offset;
    bool sawOtherInAwake = false;

protected:
    // Samples the reference at the moment of waking; checking it after the load could not tell
    // whether it was set in time.
    void Awake() override { sawOtherInAwake = bool(other); }
};

class SceneTest : public testsupport::EngineTest {
protected:
    SceneTest() {
        TypeBuilder<Tuning>("Tuning").Field("lives", &Tuning::lives).Field("speeds", &Tuning::speeds);
        TypeBuilder<Base>("Base").Field("label", &Base::label);
        // "label" is not listed here; it reaches Linked through Inherits, which the first test
        // checks by reading "first".
        TypeBuilder<Linked>("Linked")
            .Inherits<Base>()
            .Field("other", &Linked::other)
            .Field("anchor", &Linked::anchor)
            .Field("tuning", &Linked::tuning)
            .Field("offset", &Linked::offset);
        Assets::AddDocument("tuning/run", {{"type", "Tuning"}, {"fields", {{"lives", 3}, {"speeds", {1.5, 2.5}}}}});
        // A refers to B, which comes later in the list, so the references cannot be resolved in a
        // single pass in document order. B is inactive, which the search test relies on.
        Assets::AddDocument("scenes/Level", nlohmann::json::parse(R"({
            "type": "Scene",
            "objects": [
              {"id": "a", "name": "A", "components": [
                 {"type": "Linked", "fields": {"label": "first", "other": {"ref": "b"}, "anchor": {"ref": "b"},
                                               "tuning": "tuning/run", "offset": [1, 2, 3]}}]},
              {"id": "b", "name": "B", "active": false, "components": [{"type": "Linked"}],
               "children": [{"name": "Child", "position": [0, 1, 0]}]}
            ]})"));
    }
};

TEST_F(SceneTest, LoadsObjectsFieldsReferencesAndAssetsFromADocument) {
    Scene& scene = SceneManager::LoadSceneNow("Level");
    // Child is not counted: only A and B are roots.
    ASSERT_EQ(scene.RootObjects().size(), 2u);
    auto* a = scene.RootObjects()[0]->GetComponent<Linked>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->label, "first");
    EXPECT_EQ(a->offset, Vector3(1, 2, 3));
    EXPECT_TRUE(a->sawOtherInAwake) << "references resolve before anything wakes";
    EXPECT_EQ(a->other->GetSceneObject().Name(), "B");
    // The same id "b" that gave a Linked for 'other' gives B's Transform here, by the type of the
    // field.
    EXPECT_EQ(&a->anchor->GetSceneObject(), scene.RootObjects()[1]);
    ASSERT_NE(a->tuning, nullptr);
    EXPECT_EQ(a->tuning->lives, 3);
    // 1.5 and 2.5 are exact in a float, so comparing with == is sound.
    EXPECT_EQ(a->tuning->speeds, (std::vector<float>{1.5f, 2.5f}));
    // Compares the pointers, not the contents.
    EXPECT_EQ(a->tuning, Assets::Load<Tuning>("tuning/run")) << "assets are shared";
    EXPECT_EQ(a->TypeName(), "Linked");
}

TEST_F(SceneTest, FindFirstObjectOfTypeSeesActiveObjectsAndSubtypesOnly) {
    SceneManager::LoadSceneNow("Level");
    Base* found = SceneManager::FindFirstObjectOfType<Base>();
    ASSERT_NE(found, nullptr);
    // A's Linked is found when asking for Base, and its label shows which object it came from.
    EXPECT_EQ(found->label, "first");
    EXPECT_EQ(SceneManager::FindObjectsOfType<Linked>().size(), 1u) << "B is inactive";
}

TEST_F(SceneTest, SingleLoadReplacesScenesButThePersistentSceneSurvives) {
    Scene& first = SceneManager::LoadSceneNow("Level");
    SceneObject& keeper = *first.RootObjects()[0];
    // Handles rather than raw pointers, because the test asks after the load whether the objects
    // still exist.
    Ref<SceneObject> keep = keeper;
    Ref<SceneObject> lose = *first.RootObjects()[1];
    // Moves A out of the scene that is about to be replaced; B stays behind.
    SceneManager::DontDestroyOnLoad(keeper);

    int loadedEvents = 0;
    // Subscribed after the first load, so only the queued one is counted.
    EventSubscription<Scene&, LoadSceneMode> sub(SceneManager::SceneLoaded(), [&](Scene&, LoadSceneMode) { ++loadedEvents; });
    SceneManager::LoadScene("Level");
    EXPECT_TRUE(lose) << "a queued load waits for the next frame";
    Step();
    EXPECT_TRUE(keep);
    EXPECT_FALSE(lose);
    EXPECT_EQ(loadedEvents, 1);
    // The old Level is gone and the new one counts as one; the persistent scene is not in this
    // list.
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_TRUE(keep->GetScene().IsPersistent());
}

TEST_F(SceneTest, BadDocumentsAreReportedNotFatal) {
    LogCapture capture;
    EXPECT_THROW(SceneManager::LoadSceneNow("Missing"), std::runtime_error);
    Assets::AddDocument("scenes/Broken", nlohmann::json::parse(R"({"objects": [
        {"name": "X", "components": [{"type": "NoSuchType"}, {"type": "Linked", "fields": {"offset": "up", "other": {"ref": "nobody"}}}]}]})"));
    // Three mistakes in one object: an unknown type, a text where a vector belongs, and a
    // reference to an id that does not exist. Each must be reported without stopping the rest, so
    // the second component is still read after the first one fails.
    Scene& scene = SceneManager::LoadSceneNow("Broken");
    EXPECT_EQ(scene.RootObjects().size(), 1u);
    EXPECT_TRUE(capture.Contains("Unknown component type 'NoSuchType'"));
    EXPECT_TRUE(capture.Contains("Field 'offset' of Linked"));
    EXPECT_TRUE(capture.Contains("Unknown object id 'nobody'"));
}

// A scene whose document cannot be read is a fault of the game's content, with its file named:
// whoever asked for it would wait for it in vain. The frame that asked goes on.
TEST_F(SceneTest, ASceneThatCannotBeReadIsAFaultNamingItsFile) {
    // Set before PathOf is asked for the file's place, so that the document is written to and read
    // from the test's own directory.
    Settings::Set("assets_dir", DataDir().string());
    // The text breaks off inside the list, so it is not valid JSON.
    ASSERT_TRUE(Files::WriteAtomic(Assets::PathOf("scenes/Cut"), R"({"objects": [)"));
    LogCapture capture;
    SceneManager::LoadScene("Cut");
    // Must not throw: ProcessPendingLoads catches the exception of the failed load and logs it.
    Step();
    EXPECT_EQ(SceneManager::GetSceneByName("Cut"), nullptr);
    EXPECT_NE(Application::FirstFault().find(Assets::PathOf("scenes/Cut").string()), std::string::npos)
        << Application::FirstFault();
    // The same load asked for directly lets the exception through to the caller.
    EXPECT_THROW(SceneManager::LoadSceneNow("Cut"), std::runtime_error);
}

// A list holding something other than objects, or a list that is not one, is reported with
// the document it is in; the rest of the document is built.
TEST_F(SceneTest, PartsThatAreNotObjectsAreReportedNamingTheDocument) {
    struct Case {
        const char* name;
        const char* objects;  // the scene's "objects"
        std::size_t roots;
        // A fragment of the expected message; several stop before the part that names the kind of
        // value found.
        const char* reason;
    };
    // Every case expects one root. In NumberObject that is because the stray true is dropped and P
    // is built; in NumberName the object is built although its name is unusable.
    const Case cases[] = {
        {"NumberChild", R"([{"name": "P", "children": [7, {"name": "C"}]}])", 1,
         "An entry of 'children' of 'P' in scene 'NumberChild' is not an object but a whole number"},
        {"TextChildren", R"([{"name": "P", "children": "C"}])", 1,
         "'children' of 'P' in scene 'TextChildren' is not a list but a text"},
        {"ListChild", R"([{"name": "P", "children": [[{"name": "C"}]]}])", 1,
         "An entry of 'children' of 'P' in scene 'ListChild' is not an object but a list"},
        {"NullComponent", R"([{"name": "P", "components": [null]}])", 1,
         "An entry of 'components' of 'P' in scene 'NullComponent' is not an object but"},
        {"NumberObject", R"([true, {"name": "P"}])", 1,
         "An entry of 'objects' of the scene in scene 'NumberObject' is not an object but"},
        {"NumberName", R"([{"name": 5, "active": "yes"}])", 1, "'name' of an object in scene 'NumberName' is not a text"},
    };
    for (const Case& c : cases) {
        Assets::AddDocument(std::string("scenes/") + c.name,
                            {{"type", "Scene"}, {"objects", nlohmann::json::parse(c.objects)}});
        // A fresh capture for each case, so that the count of 1 below covers this load alone.
        LogCapture capture;
        Scene* scene = nullptr;
        ASSERT_NO_THROW(scene = &SceneManager::LoadSceneNow(c.name)) << c.name;
        EXPECT_EQ(scene->RootObjects().size(), c.roots) << c.name;
        EXPECT_EQ(capture.Count(LogLevel::Error, c.reason), 1) << c.name;
    }

    Assets::AddDocument("bits/Bad", nlohmann::json::parse(
                                        R"({"type": "Template", "object": {"name": "T", "children": [1, {"name": "C"}]}})"));
    // Templates go through the same checks, but the message names the template's key instead of a
    // scene.
    std::shared_ptr<Template> tmpl = Assets::Load<Template>("bits/Bad");
    ASSERT_NE(tmpl, nullptr);
    LogCapture capture;
    SceneObject* made = nullptr;
    ASSERT_NO_THROW(made = &tmpl->Instantiate());
    // Of the entries 1 and C only C becomes a child.
    EXPECT_EQ(made->GetTransform().ChildCount(), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "An entry of 'children' of 'T' in template 'bits/Bad' is not an object"), 1);
}

TEST_F(SceneTest, TemplateInstancesAreIndependentAndWokenWhole) {
    // The object refers to itself by id, which shows whose copy a reference inside a template
    // leads to.
    auto tmpl = std::make_shared<Template>(nlohmann::json::parse(R"({
        "id": "root", "name": "Coin", "components": [{"type": "Linked", "fields": {"other": {"ref": "root"}}}]})"));
    SceneObject& one = tmpl->Instantiate({0, 0, 5}, Quaternion::Identity());
    SceneObject& two = tmpl->Instantiate();
    EXPECT_NE(&one, &two);
    EXPECT_EQ(one.GetTransform().Position(), Vector3(0, 0, 5));
    EXPECT_TRUE(one.GetComponent<Linked>()->sawOtherInAwake);
    // The second instance points at itself and not at the first, so ids are resolved anew for each
    // instance.
    EXPECT_EQ(&two.GetComponent<Linked>()->other->GetSceneObject(), &two);
}

}  // namespace
}  // namespace engine
