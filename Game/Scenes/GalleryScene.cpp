/*
 * Lays out one scene that tries the engine's features side by side: world sprites and particles
 * behind a canvas of controls, pictures, texts and pages. A director object is created first and
 * handed to the builders whose parts respond to input. Clicks, toggles and typed text travel from
 * a control's callback or click handler to the director, which shows a line in the status label,
 * writes it to the log and can play a tap sound. The status label is made by BuildTexts, so
 * reports before that reach the log alone. Parts refer to the director through Refs and test them
 * before use.
 */
#include "Game/Scenes/GalleryScene.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/IRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/PointerEventTrigger.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/ScrollList.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Game/Scenes/Characters.h"
#include "Game/Scenes/ProceduralArt.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "Infrastructure/Audio/SceneMusic.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"

#if __has_include("Infrastructure/Timeline/Demo/TimelineDemo.h")
#include "Infrastructure/Timeline/Demo/TimelineDemo.h"
// Set only when the demo's header exists. The end of RegisterGalleryScene tests it, so the gallery
// also compiles without the demo.
#define HP_GALLERY_HAS_TIMELINE_DEMO 1
#endif

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

// A development scene of the engine's widgets: its captions stay English, outside the string tables.
namespace Hollowpine::Game {
namespace {

using namespace Art;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

using Multiplication::UI::KitButton;
namespace UI = Multiplication::UI;
namespace Pictures = Multiplication::UI::Pictures;

// Takes the colours from the game's palette by name, so the gallery follows a change of the
// palette.
Color Colour(const char* name) { return UI::Palette::Game()[name]; }

// The status line and the tap sound of the gallery.
class GalleryDirector : public Engine::Component {
  public:
    // Filled in by BuildTexts, after the world and the controls exist; until then the Ref is empty
    // and Report skips the label.
    Engine::Ref<Engine::Text> status;
    Engine::Ref<Engine::AudioSource> speaker;
    std::shared_ptr<Engine::AudioClip> tap;

    void Report(const std::string& what) {
        if (auto* text = status.Get()) text->SetText(what);
        Engine::Log::Information("[Gallery]: " + what);
    }
    void PlayTap() {
        // Needs both the audio source and the clip; if either is missing the tap is silent and the
        // caller carries on.
        if (auto* source = speaker.Get(); source && tap) source->PlayOneShot(tap);
    }
};

// Reports the link under a tap on a rich text.
class LinkReporter : public Engine::Component, public Engine::IPointerClickHandler {
  public:
    Engine::Ref<GalleryDirector> director;
    void OnPointerClick(Engine::PointerEventData& event) override {
        // The text is looked up on the same object, so this component works only beside an
        // Engine::Text. Without one, or without a director, the tap is ignored.
        auto* text = GetComponent<Engine::Text>();
        auto* d = director.Get();
        if (!text || !d) return;
        // Yields the name inside the link tag: a tap on the sample text's link reports "Link
        // tapped: help". A tap elsewhere on the text is reported too, but without the sound.
        const auto link = text->FindLinkAt(event.position);
        d->Report(link ? "Link tapped: " + *link : std::string("Tapped beside the links"));
        if (link) d->PlayTap();
    }
};

// A hammer hit on the world koala: a burst of candy, a sound and a jump for joy.
class KoalaTap : public Engine::Component, public Engine::IPointerClickHandler {
  public:
    Engine::Ref<GalleryDirector> director;
    Engine::Ref<Engine::ParticleSystem> burst;
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> koala;
    int hits = 0;
    void OnPointerClick(Engine::PointerEventData&) override {
        // The burst, the jump and the report are tested separately, so a koala whose skeleton
        // could not be read still bursts and counts.
        if (auto* particles = burst.Get()) particles->Play();
        // The idle is queued behind the jump only if the jump started, and only if the skeleton
        // has an idle.
        if (auto* skeleton = koala.Get(); skeleton && skeleton->Play(0, "jump", false))
            if (const auto idle = skeleton->GetSkeleton()->Data().FindAnimation("idle"))
                skeleton->State()->AddAnimation(0, idle, true, 0);
        if (auto* d = director.Get()) {
            d->PlayTap();
            // Raised before the text is made, so the first tap reads "1 time" and the second "2
            // times".
            ++hits;
            d->Report("The koala was tapped " + std::to_string(hits) + (hits == 1 ? " time" : " times"));
        }
    }
};

// Common look of the gallery's captions. They take no taps, which leaves a tap to whatever lies
// beneath; a text that wants taps must switch them on again after this call.
Engine::Text& Label(Engine::SceneObject& parent, const std::string& name, const std::string& text, Vector2 position,
                    Vector2 size, float fontSize, Engine::TextAlignment alignment = Engine::TextAlignment::Left) {
    Engine::Text& label = Engine::Ui::CreateText(parent, name, text, position, size, fontSize);
    label.color = Colour("ink");
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

Engine::Image& Panel(Engine::SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    return UI::CreatePanel(parent, name, position, size);
}

// Builds what stands in the world and not on the canvas. The director is needed just for the
// koala, which answers taps; the ground and the leaves run by themselves.
void BuildWorld(Engine::Scene& scene, GalleryDirector& director) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetBackgroundColor(Colour("sky"));
    camera.SetOrthographicSize(5.0f);

    // A ground strip and the koala, the world behind the canvas.
    auto& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -4.6f, 0});
    auto& groundSprite = ground.AddComponent<Engine::SpriteRenderer>();
    // The sprite has a size but no picture or texture, so the strip gets its look from the colour
    // alone.
    groundSprite.sprite = Engine::Sprite{.size = {40, 1.2f}};
    groundSprite.color = Colour("grass");

    // The koala's skeleton, as sprites of the world, dressed as the wardrobe says.
    auto& koala = scene.CreateObject("World Koala");
    koala.GetTransform().SetPosition({3.7f, -4.0f, 0});
    // The skeleton becomes a child of the koala object, which keeps its own place, so the
    // collider, the burst and the tap handler can all sit on or under that object.
    const auto character = Characters::BuildWorldKoala(koala, 2.6f, 1);
    // The shape that makes the world koala tappable. Its diameter of 2.4 is a little under the
    // koala's height of 2.6.
    koala.AddComponent<Engine::CircleCollider2D>().radius = 1.2f;

    auto& burstObject = koala.CreateChild("Candy Burst");
    auto& burst = burstObject.AddComponent<Engine::ParticleSystem>();
    // Stays still until KoalaTap plays it; otherwise the candy would fly once as the scene opens.
    burst.playOnActivation = false;
    burst.burstCount = 24;
    burst.startColor = Colour("berry");
    // The end colour is fully transparent, so the candy fades out while it changes colour.
    burst.endColor = Color::Rgb(0xFFD166, 0.0f);
    burst.sortingOrder = 100;  // above every part of the koala
    auto& tap = koala.AddComponent<KoalaTap>();
    tap.director = &director;
    tap.burst = &burst;
    // May be null when the skeleton could not be read; KoalaTap tests it before the jump.
    tap.koala = character.skeleton;

    // Falling leaves that loop for ever.
    auto& leaves = scene.CreateObject("Leaves");
    leaves.GetTransform().SetPosition({-7.5f, 4.0f, 0});
    auto& leafFall = leaves.AddComponent<Engine::ParticleSystem>();
    leafFall.loop = true;
    // No burst, just a steady flow: at 6 leaves a second living 2 to 3 seconds, about 15 are in
    // the air at a time.
    leafFall.burstCount = 0;
    leafFall.rateOverTime = 6.0f;
    leafFall.lifetimeMin = 2.0f;
    leafFall.lifetimeMax = 3.0f;
    leafFall.speedMin = 0.3f;
    leafFall.speedMax = 1.0f;
    leafFall.direction = -60.0f;
    leafFall.spread = 50.0f;
    leafFall.gravity = 0.6f;
    leafFall.startSize = 0.45f;
    leafFall.endSize = 0.35f;
    // White leaves the picture's own colours as they are; the end colour differs in its alpha
    // alone, so the leaves fade without a change of hue.
    leafFall.startColor = Color::White();
    leafFall.endColor = Color::White().WithAlpha(0.0f);
    leafFall.seed = 11;
    leafFall.sprite = Engine::Sprite{.picture = Pictures::FromSet("plants/leaf.svg")};
    // The candy is a round shape drawn in code, which takes its colour from the start and end
    // colours set above.
    burst.sprite = Engine::Sprite{.texture = MakeTexture(Round(32))};
}

// Fills the left column, centred on x = -640. The callbacks all follow one pattern: they hold a
// Ref to the director, test it, and are tied to the control's own object, so that the subscription
// ends with the control.
void BuildControls(Engine::SceneObject& canvas, GalleryDirector& director) {
    Panel(canvas, "Controls Panel", {-640, 10}, {560, 820});
    Label(canvas, "Controls Heading", "Controls", {-640, 375}, {500, 60}, 44, Engine::TextAlignment::Center);

    auto& play =
        UI::CreateKitButton(canvas, "Sound Button", "Play a sound", {-640, 295}, {340, 110}, KitButton::Main, 40);
    play.OnClickAsObservable()
        .Subscribe([d = Engine::Ref<GalleryDirector>(&director)](Engine::Unit) {
            if (auto* g = d.Get()) {
                g->PlayTap();
                g->Report("Button clicked: a sound plays");
            }
        })
        .AddTo(play.GetSceneObject());
    auto& disabled =
        UI::CreateKitButton(canvas, "Disabled Button", "Disabled", {-640, 175}, {340, 110}, KitButton::Main, 40);
    // Switches off this one button itself, in contrast to the faded button at the end, which is
    // switched off through its group.
    disabled.SetInteractable(false);

    // The group makes the three toggles exclusive, so choosing one turns off the one that was on.
    auto& group = canvas.CreateChild("Toggle Group").AddComponent<Engine::ToggleGroup>();
    const char* names[] = {"×10", "×12", "Own"};
    for (int i = 0; i < 3; ++i) {
        // The steps of 160 give x = -800, -640 and -480, which centres the row on the column.
        const float x = -800.0f + 160.0f * static_cast<float>(i);
        auto& toggle = Engine::Ui::CreateToggle(canvas, std::string("Toggle ") + names[i], {x, 62}, {108, 108}, &group);
        Label(canvas, std::string("Toggle Label ") + names[i], names[i], {x, -15}, {120, 44}, 32,
              Engine::TextAlignment::Center);
        // The graphic may be of another kind than an image, so the cast is tested and such a
        // toggle keeps its default look.
        if (auto* back = dynamic_cast<Engine::Image*>(toggle.targetGraphic.Get()))
            back->SetSprite(UI::KitPicture(KitButton::Key, false));
        // The mark is the same key picture as the back, tinted with "go", so a chosen toggle looks
        // like a coloured key. The graphic's own colour is set to white so that it adds no second
        // tint.
        if (auto* check = toggle.graphic.Get()) {
            check->color = Color::White();
            if (auto* mark = dynamic_cast<Engine::Image*>(check))
                mark->sprite = Engine::UiSprite{UI::KitPicture(KitButton::Key, false), nullptr, Colour("go")};
        }
        // The middle toggle starts chosen. This is done before the subscription below, so the
        // change made here is not reported as a choice.
        if (i == 1) toggle.SetIsOn(true);
        toggle.OnValueChangedAsObservable()
            .Subscribe([d = Engine::Ref<GalleryDirector>(&director), name = std::string(names[i])](bool on) {
                // A choice changes two toggles, one on and one off; reporting only the one that
                // goes on gives a single line for a tap.
                if (on)
                    if (auto* g = d.Get()) g->Report("Toggle chosen: " + name);
            })
            .AddTo(toggle.GetSceneObject());
    }

    auto& input = Engine::Ui::CreateInputField(canvas, "Name Field", "Type your name", {-640, -225}, {460, 108});
    input.characterLimit = 20;
    // The hint is found by its object's name, "Placeholder". If the child or its text is not
    // there, the hint keeps its default colour.
    if (auto* placeholder = input.GetSceneObject().Find("Placeholder"))
        if (auto* text = placeholder->GetComponent<Engine::Text>()) text->color = Colour("inkSoft");
    input.OnEndEditAsObservable()
        .Subscribe([d = Engine::Ref<GalleryDirector>(&director)](const std::string& name) {
            // An empty entry is a normal case with its own answer, so the status never greets
            // nobody.
            if (auto* g = d.Get()) g->Report(name.empty() ? std::string("No name typed") : "Hello, " + name + "!");
        })
        .AddTo(input.GetSceneObject());

    // Last of the column, so that its list opens over the controls beneath.
    auto& dropdown = Engine::Ui::CreateDropdown(canvas, "Language Dropdown",
                                                {"English", "Deutsch", "العربية", "עברית", "Tiếng Việt", "中文"},
                                                {-640, -105}, {460, 108});
    // The callback keeps its own copy of the options, so it needs no reference to the dropdown. A
    // negative value is skipped, since the cast to an unsigned index would make it huge; the value
    // 1 reports "Language: Deutsch".
    dropdown.OnValueChangedAsObservable()
        .Subscribe([d = Engine::Ref<GalleryDirector>(&director), options = dropdown.Options()](int value) {
            if (auto* g = d.Get(); g && value >= 0) g->Report("Language: " + options[static_cast<std::size_t>(value)]);
        })
        .AddTo(dropdown.GetSceneObject());
    dropdown.GetSceneObject().SetSiblingIndex(input.GetSceneObject().SiblingIndex() + 1);

    // A faded group that takes no taps (faded only so far that its label still reads).
    auto& faded = Engine::Ui::CreateRect(canvas, "Faded Group", {-640, -340}, {460, 110});
    // The group acts on what is under it: the button below is created as usual and gets its fading
    // and its lack of response from here.
    auto& fadedGroup = faded.AddComponent<Engine::CanvasGroup>();
    fadedGroup.alpha = 0.75f;
    fadedGroup.interactable = false;
    UI::CreateKitButton(faded, "Faded Button", "Group at 75 %", {0, 0}, {340, 110}, KitButton::Plain, 40);
}

// Fills the middle panel, centred on x = -40, with still pictures. Nothing here reacts to input,
// so no director is passed.
void BuildPictures(Engine::SceneObject& canvas) {
    Panel(canvas, "Pictures Panel", {-40, 10}, {560, 820});
    Label(canvas, "Pictures Heading", "Pictures", {-40, 380}, {500, 60}, 44, Engine::TextAlignment::Center);

    Label(canvas, "Bar Caption", "Horizontal fill 65 %", {-40, 300}, {460, 44}, 30);
    auto& barBack = Engine::Ui::CreateImage(canvas, "Bar Back", {-40, 245}, {460, 44});
    barBack.SetSprite(Pictures::Ours("interface/progress_track.svg"));
    barBack.raycastTarget = false;
    // Lies exactly over the back, with the same place and size, and after it, so that the track
    // shows through where the fill ends. At 0.65 it covers 299 of the 460 units.
    auto& bar = Engine::Ui::CreateImage(canvas, "Bar Fill", {-40, 245}, {460, 44}, Colour("go"));
    bar.fillMethod = Engine::FillMethod::Horizontal;
    bar.SetFillAmount(0.65f);
    bar.raycastTarget = false;

    Label(canvas, "Radial Caption", "Radial fill 70 %", {-150, 175}, {220, 40}, 26, Engine::TextAlignment::Center);
    // One texture serves both the back and the fill; they differ in the colour of their images.
    const auto disc = MakeTexture(Round(128));
    auto& radialBack = Engine::Ui::CreateImage(canvas, "Radial Back", {-150, 60}, {170, 170}, Colour("cream"));
    radialBack.sprite = Engine::UiSprite{{}, disc, Color::White()};
    radialBack.raycastTarget = false;
    auto& radial = Engine::Ui::CreateImage(canvas, "Radial Fill", {-150, 60}, {170, 170}, Colour("berry"));
    radial.sprite = Engine::UiSprite{{}, disc, Color::White()};
    // The fill is a sector that starts at the top; 0.7 of the circle is 252 degrees, and the cream
    // disc shows in the rest.
    radial.fillMethod = Engine::FillMethod::Radial360;
    radial.fillOrigin = Engine::FillOrigin::Top;
    radial.SetFillAmount(0.7f);
    radial.raycastTarget = false;

    Label(canvas, "Native Caption", "Native size", {90, 175}, {220, 40}, 26, Engine::TextAlignment::Center);
    // A heart of the interface kit at its own size (100 x 92).
    auto& face = Engine::Ui::CreateImage(canvas, "Native Heart", {90, 60}, {10, 10}, Color::White());
    face.SetSprite(Pictures::Ours("interface/heart_full.svg"));
    // If the native size cannot be applied, the size is set by hand, so the heart never stays at
    // 10 x 10.
    if (!face.SetNativeSize()) face.GetComponent<Engine::RectTransform>()->SetSize({100, 92});
    face.raycastTarget = false;

    Label(canvas, "Mirror Caption", "Scale x = 1 and x = −1", {-40, -70}, {460, 40}, 26, Engine::TextAlignment::Center);
    // Both arrows use this texture, so the difference on the screen comes from the scale alone.
    const auto arrow = MakeTexture(Arrow(120));
    auto& right = Engine::Ui::CreateImage(canvas, "Arrow", {-150, -160}, {120, 120}, Colour("bark"));
    right.sprite = Engine::UiSprite{{}, arrow, Color::White()};
    right.raycastTarget = false;
    auto& left = Engine::Ui::CreateImage(canvas, "Mirrored Arrow", {70, -160}, {120, 120}, Colour("bark"));
    left.sprite = Engine::UiSprite{{}, arrow, Color::White()};
    // A negative x scale mirrors the picture and leaves its size as it was.
    left.GetComponent<Engine::RectTransform>()->SetLocalScale({-1, 1, 1});
    left.raycastTarget = false;
}

// Fills the right panel and gives the director its status label, which is why it needs the
// director by reference.
void BuildTexts(Engine::SceneObject& canvas, GalleryDirector& director) {
    Panel(canvas, "Texts Panel", {600, 80}, {640, 680});
    // The friends of the places, from the picture set.
    for (int i = 0; i < 4; ++i) {
        // These four stand at x = -190, -90, 10 and 110, a row centred on -40: they belong under
        // the pictures panel, although they are made here. Moving that panel means moving this row
        // too.
        auto& picture = Engine::Ui::CreateImage(canvas, "Set Picture " + std::to_string(i + 1),
                                                {-190.0f + 100.0f * i, -300}, {88, 88});
        const char* names[] = {"friends/river.svg", "friends/snow.svg", "trees/palm.svg", "candies/lollipop.svg"};
        picture.SetSprite(Pictures::FromSet(names[i]));
        picture.preserveAspect = true;
        picture.raycastTarget = false;
    }
    Label(canvas, "Texts Heading", "Texts", {600, 380}, {580, 60}, 44, Engine::TextAlignment::Center);
    // The name goes into the object's name, and the text is what is shown.
    struct Sample {
        const char* name;
        const char* text;
    };
    const Sample samples[] = {
        {"Latin", "Seven times eight is 56."},      {"Arabic", "سبعة في ثمانية يساوي ستة وخمسين"},
        {"Hebrew", "שבע כפול שמונה הם חמישים ושש"}, {"Vietnamese", "Bảy nhân tám bằng năm mươi sáu."},
        {"Chinese", "七乘以八等于五十六。"},
    };
    float y = 300.0f;
    for (const Sample& sample : samples) {
        // Auto replaces the left alignment that Label uses by default, because the samples mix
        // scripts that run left to right and right to left.
        Engine::Text& text = Label(canvas, std::string("Sample ") + sample.name, sample.text, {600, y}, {580, 56}, 36,
                                   Engine::TextAlignment::Auto);
        text.wrap = false;
        // Five samples run from y = 300 down to 44, just above the rich text at -30; a sixth would
        // land at -20 and overlap it.
        y -= 64.0f;
    }

    Engine::Text& rich =
        Label(canvas, "Rich Text",
              "<color=#B83A60>Colour</color>, <alpha=#C8>faded</alpha> and a <color=#2A6F9E><link=\"help\">link "
              "to tap</link></color>.",
              {600, -30}, {580, 60}, 34);
    // Label has switched taps off, and without this line the link reporter on the same object
    // would not hear of them.
    rich.raycastTarget = true;
    rich.GetSceneObject().AddComponent<LinkReporter>().director = &director;

    Engine::Ui::CreateImage(canvas, "Auto Size Box", {600, -115}, {300, 70}, Colour("cream")).raycastTarget = false;
    Engine::Text& fitted = Label(canvas, "Auto Size Text", "Auto size fits this box", {600, -115}, {290, 66}, 40,
                                 Engine::TextAlignment::Center);
    // The size is now chosen between 12 and 60 to fit the box, so the 40 passed above does not
    // decide it. Wrapping is off, which keeps the text on one line.
    fitted.autoSize = true;
    fitted.minFontSize = 12;
    fitted.maxFontSize = 60;
    fitted.wrap = false;

    Engine::Text& status =
        Label(canvas, "Status", "Tap anything", {600, -200}, {580, 56}, 32, Engine::TextAlignment::Center);
    status.color = Colour("barkDeep");
    // From here on reports appear on the screen as well as in the log.
    director.status = &status;
}

// Three coloured pages in a list that is dragged sideways. The list works by itself and reports
// nothing to the director.
void BuildPages(Engine::SceneObject& canvas) {
    auto& list = Engine::Ui::CreateScrollList(canvas, "Pages", {-340, -475}, {1160, 120});
    list.startingPage = 1;
    const Color colours[] = {Colour("berryLight"), Colour("grassLight"), Colour("skyLight")};
    for (int i = 0; i < 3; ++i) {
        auto& page = Engine::Ui::AddPage(list, "Page " + std::to_string(i + 1));
        // The colour sits on the page's own object, so it covers the whole page, and the caption
        // is a child drawn over it.
        auto& back = page.AddComponent<Engine::Image>();
        back.color = colours[i];
        Engine::Text& text = Label(page, "Caption", "Page " + std::to_string(i + 1) + " of 3 — drag sideways", {0, 0},
                                   {1100, 110}, 40, Engine::TextAlignment::Center);
        // Makes the caption fill its page, so the size passed to Label is no longer what counts.
        text.GetComponent<Engine::RectTransform>()->Stretch();
    }
}

} // namespace

// Hands over a function that builds the scene when it is run. The order inside matters: the
// director comes before the builders that point to it.
void RegisterGalleryScene() {
    Engine::SceneManager::Register(GallerySceneName, [](Engine::Scene& scene) {
        auto& directorObject = scene.CreateObject("Gallery");
        auto& director = directorObject.AddComponent<GalleryDirector>();
        // The audio source shares the director's object, so the two live and go together.
        director.speaker = &directorObject.AddComponent<Engine::AudioSource>();
        Infrastructure::Audio::GameAudio::RouteToInterface(*director.speaker);
        // The clip is held by a shared pointer and used again at each tap, so it is fetched once
        // while the scene is built.
        director.tap = Infrastructure::Audio::RenderedAudio::Sound("ui_tap");
        Infrastructure::Audio::SceneMusic::Add(directorObject, "title_theme");

        BuildWorld(scene, director);

        auto& canvas = Engine::Ui::CreateCanvas("Gallery Canvas", &scene);
        Label(canvas, "Title", "Hollowpine Tables · Gallery", {0, 490}, {1200, 80}, 56, Engine::TextAlignment::Center);
        BuildControls(canvas, director);
        BuildPictures(canvas);
        BuildTexts(canvas, director);
        BuildPages(canvas);

#ifdef HP_GALLERY_HAS_TIMELINE_DEMO
        // Its panel sits in the bottom right corner of the canvas.
        auto& timeline = Engine::Ui::CreateRect(canvas, "Timeline Demo", {0, 0}, {1920, 1080});
        // The parent box has the size of the whole canvas and is centred on it, so the demo can
        // place its parts in canvas coordinates.
        Hollowpine::Infrastructure::Timeline::BuildTimelineDemo(timeline);
#endif
    });
}

} // namespace Hollowpine::Game
