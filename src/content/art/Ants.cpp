// The stages' ants, seen from the side and facing left (the stage's walk frame is mirrored, so they face
// the box when walking towards it): head, thorax, waist and abdomen, six legs, two antennae. Each stage's
// ant has its own colours and markings, so that a player can tell the stages apart by their workers.
#include <array>

#include "content/art/Painters.h"
#include "content/art/Raster.h"

namespace content::art {
namespace {

constexpr int kWidth = 140, kHeight = 112;  // the ant's picture fills a 100 x 80 rectangle in the scene
constexpr float kOutline = 2.2f;
constexpr float kGroundY = 104;

enum class Marking { Plain, Stripes, Spots, Belly, Helmet, Saddle, TailTip, Crown, Jaws, Metal };

struct Look {
    std::uint32_t body, accent;
    Marking marking;
    float abdomen = 1, head = 1;  // size factors
};

// One look per stage, in stage order.
constexpr std::array<Look, 30> kLooks{{
    {0x4a2a1a, 0xc8703a, Marking::Plain},                 // leaves: the classic brown worker
    {0xe8e0d0, 0x8a6a4a, Marking::Belly, 1.05f},          // sugar: pale
    {0x2c2c34, 0xd8b060, Marking::Stripes},               // seeds
    {0x8a1c28, 0x3a0c12, Marking::Spots, 1.1f},           // berries
    {0x6a4a2e, 0xe8d8b8, Marking::Helmet},                // mushrooms
    {0x5a8a2a, 0xf2d24a, Marking::TailTip, 1.15f},        // honeydew: a honeypot ant
    {0xb07030, 0x5a3414, Marking::Saddle},                // crumbs
    {0x6a6e78, 0x3a3c44, Marking::Spots, 0.95f, 1.1f},    // pebbles
    {0x5c3a20, 0x9a6a3a, Marking::Jaws, 0.95f, 1.15f},    // twigs
    {0xc85a18, 0x6a2a08, Marking::Stripes, 1.05f},        // resin
    {0xe46a9a, 0xfff0f6, Marking::Spots},                 // petals
    {0x7a4c22, 0x3e5a20, Marking::Helmet, 1.0f, 1.1f},    // acorns
    {0xf0a020, 0x5a3000, Marking::Stripes, 1.1f},         // nectar: a bee-like ant
    {0xc8a050, 0x7a5a20, Marking::Belly},                 // grain
    {0x3a6a3a, 0x9ad06a, Marking::Saddle},                // moss
    {0xd88a1a, 0xffd070, Marking::Metal, 1.05f},          // amber
    {0xa8583a, 0xe8a080, Marking::TailTip},               // clay
    {0xf4f4f8, 0x9aa8c0, Marking::Stripes, 1.0f, 1.05f},  // salt
    {0x3a2416, 0xc89a6a, Marking::Belly},                 // coffee
    {0x5a2e1a, 0xe0b080, Marking::Spots, 1.1f},           // cocoa
    {0x9a6a3a, 0x4a2e14, Marking::Jaws, 1.0f, 1.12f},     // nuts
    {0xe0c080, 0xa08040, Marking::Stripes, 0.95f},        // sand
    {0x6a5ac8, 0xd0c8ff, Marking::Metal},                 // crystals
    {0xc06a3a, 0x6a8a7a, Marking::Metal},                 // copper, with a patina
    {0xb8bcc8, 0xf0f4ff, Marking::Metal, 1.0f, 1.05f},    // silver
    {0xe8b828, 0xfff0a0, Marking::Crown},                 // gold
    {0xf0ecf4, 0xd8c0e0, Marking::Crown, 1.05f},          // pearls
    {0x2a0a10, 0xe0203a, Marking::Saddle, 1.1f},          // rubies
    {0x0e3a26, 0x2ad07a, Marking::Helmet, 1.0f, 1.08f},   // emeralds
    {0x1a1c2a, 0x9ae8ff, Marking::Crown, 1.1f, 1.1f},     // diamonds
}};

Paint shaded(Pt c, float r, Rgba base, bool metal) {
    if (metal) return Paint::Linear({c.x, c.y - r}, Tint(base, 0.65f), {c.x, c.y + r}, Shade(base, 0.35f));
    return Paint::Radial({c.x - r * 0.35f, c.y - r * 0.45f}, r * 1.5f, Tint(base, 0.35f), base);
}

struct Leg {
    Pt hip, knee, foot;
};

void drawLeg(Raster& r, const Leg& leg, Rgba colour, float thickness) {
    r.Fill(Capsule{leg.hip, leg.knee, thickness}, colour);
    r.Fill(Capsule{leg.knee, leg.foot, thickness * 0.8f}, colour);
}

void drawAntenna(Raster& r, Pt base, Pt elbow, Pt tip, Rgba colour) {
    r.Fill(Capsule{base, elbow, 1.7f}, colour);
    r.Fill(Capsule{elbow, tip, 1.4f}, colour);
    r.Fill(Circle{tip, 2.4f}, colour);
}

std::shared_ptr<engine::Sprite> paintAnt(const std::string& name, const Look& look) {
    Raster r(kWidth, kHeight);
    const Rgba body = Hex(look.body), accent = Hex(look.accent);
    const Rgba ink = Shade(body, 0.72f);
    const Rgba legColour = Shade(body, 0.45f), farLeg = Shade(body, 0.62f);
    const bool metal = look.marking == Marking::Metal;

    const Ellipse abdomen{{103, 58}, 27 * look.abdomen, 20 * look.abdomen, 0.3f};
    const Ellipse waist{{75, 62}, 6, 5};
    const Ellipse thorax{{58, 60}, 17, 10.5f, -0.12f};
    const Ellipse head{{31, 52}, 16 * look.head, 14 * look.head, -0.15f};
    const Ellipse neck{{44, 57}, 6, 6};

    // Far legs and antenna first, darker, so the near ones read in front of them.
    const Leg legs[3] = {{{50, 64}, {36, 76}, {28, kGroundY}},
                         {{58, 66}, {60, 80}, {54, kGroundY}},
                         {{66, 64}, {84, 76}, {94, kGroundY}}};
    for (const Leg& leg : legs) {
        drawLeg(r, {{leg.hip.x + 4, leg.hip.y}, {leg.knee.x + 5, leg.knee.y - 2}, {leg.foot.x + 7, leg.foot.y - 3}},
                farLeg, 2.2f);
    }
    drawAntenna(r, {36, 42}, {38, 22}, {24, 12}, farLeg);

    // One shared outline around the body parts, so they read as one animal.
    for (const Ellipse& part : {abdomen, waist, thorax, neck, head}) r.Fill(part, ink, kOutline);
    r.Fill(abdomen, shaded(abdomen.c, abdomen.rx, body, metal));
    r.Fill(waist, Tint(body, 0.1f));
    r.Fill(thorax, shaded(thorax.c, thorax.rx, body, metal));
    r.Fill(neck, body);
    r.Fill(head, shaded(head.c, head.rx, body, metal));

    switch (look.marking) {
        case Marking::Plain: break;
        case Marking::Stripes:
            for (int i = 0; i < 3; ++i) {
                const float x = abdomen.c.x - 8 + static_cast<float>(i) * 10;
                r.Fill(Ellipse{{x, abdomen.c.y + 2}, 3.2f, abdomen.ry + 4, 0.3f}, accent, 0, abdomen);
            }
            break;
        case Marking::Spots:
            for (Pt p : {Pt{96, 50}, Pt{110, 55}, Pt{102, 66}, Pt{116, 68}})
                r.Fill(Circle{p, 3.6f}, accent, 0, abdomen);
            break;
        case Marking::Belly:
            r.Fill(Ellipse{{abdomen.c.x - 2, abdomen.c.y + 14}, abdomen.rx, 10, 0.3f}, WithAlpha(accent, 0.8f), 0,
                   abdomen);
            r.Fill(Ellipse{{thorax.c.x, thorax.c.y + 9}, thorax.rx, 5}, WithAlpha(accent, 0.8f), 0, thorax);
            break;
        case Marking::Helmet:
            r.Fill(Ellipse{{head.c.x + 2, head.c.y - 10}, head.rx + 2, 10, -0.15f}, accent, 0, head);
            break;
        case Marking::Saddle:
            r.Fill(Ellipse{{thorax.c.x, thorax.c.y - 8}, thorax.rx, 7, -0.12f}, accent, 0, thorax);
            r.Fill(Ellipse{{abdomen.c.x - 6, abdomen.c.y - 14}, 14, 8, 0.3f}, accent, 0, abdomen);
            break;
        case Marking::TailTip:
            r.Fill(Circle{{abdomen.c.x + 22, abdomen.c.y + 6}, 18},
                   shaded({abdomen.c.x + 18, abdomen.c.y}, 14, accent, false), 0, abdomen);
            break;
        case Marking::Metal:
            r.Fill(Ellipse{{abdomen.c.x + 4, abdomen.c.y + 6}, 5, abdomen.ry, 0.3f}, WithAlpha(accent, 0.6f), 0,
                   abdomen);
            break;
        case Marking::Crown: break;  // drawn on top of the head below
        case Marking::Jaws: break;
    }

    // Glossy highlights.
    const Rgba gloss{1, 1, 1, metal ? 0.75f : 0.45f};
    r.Fill(Ellipse{{abdomen.c.x - 6, abdomen.c.y - 11 * look.abdomen}, 9, 4, 0.15f}, gloss);
    r.Fill(Ellipse{{thorax.c.x - 4, thorax.c.y - 5}, 5, 2.4f, -0.12f}, gloss);
    r.Fill(Ellipse{{head.c.x - 3, head.c.y - 8 * look.head}, 6, 3, -0.2f}, gloss);

    // Face: eye, mandibles.
    const Pt eye{head.c.x - 6 * look.head, head.c.y - 2};
    r.Fill(Circle{eye, 5}, Hex(0xffffff));
    r.Fill(Circle{{eye.x - 1.5f, eye.y + 0.5f}, 3}, Hex(0x101014));
    r.Fill(Circle{{eye.x - 2.4f, eye.y - 1}, 1}, Hex(0xffffff));
    const float jaw = look.marking == Marking::Jaws ? 1.6f : 1.0f;
    const Pt jawBase{head.c.x - 12 * look.head, head.c.y + 8};
    r.Fill(Polygon{{jawBase,
                    {jawBase.x - 9 * jaw, jawBase.y + 3 * jaw},
                    {jawBase.x - 11 * jaw, jawBase.y + 8 * jaw},
                    {jawBase.x - 4 * jaw, jawBase.y + 5 * jaw},
                    {jawBase.x + 3, jawBase.y + 4}}},
           ink, 0.6f);

    if (look.marking == Marking::Crown) {
        const float top = head.c.y - 13 * look.head;
        const Polygon crown{{{head.c.x - 9, top + 4},
                             {head.c.x - 10, top - 8},
                             {head.c.x - 4, top - 2},
                             {head.c.x + 1, top - 11},
                             {head.c.x + 5, top - 2},
                             {head.c.x + 11, top - 8},
                             {head.c.x + 10, top + 4}}};
        r.Outlined(crown, Paint::Linear({0, top - 11}, Hex(0xfff2a0), {0, top + 4}, Hex(0xe0a010)), Hex(0x7a4a00),
                   1.2f);
        r.Fill(Circle{{head.c.x + 1, top - 1}, 1.8f}, accent);
    }

    // Near legs and antenna.
    for (const Leg& leg : legs) {
        drawLeg(r, leg, ink, 3.4f);
        drawLeg(r, leg, legColour, 2.2f);
    }
    drawAntenna(r, {28, 40}, {22, 20}, {6, 14}, ink);
    return r.ToSprite(name);
}

}  // namespace

void PaintAnts(const std::vector<StageDataEntry>& stages, SpriteList& out) {
    for (std::size_t i = 0; i < stages.size(); ++i)
        out.push_back(paintAnt(stages[i].AntPicture, kLooks[i % kLooks.size()]));
}

}  // namespace content::art
