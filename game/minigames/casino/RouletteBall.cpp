/*
 * Runs one spin through its phases. StartSpinning pushes the ball, FixedUpdate slows it until
 * ballStopped removes the body and switches the pockets on, and then a trigger contact or, failing
 * that, ReadNearestPocket hands a pocket to Read, which reports it to the panel. `isMoving`,
 * `stopped_` and `once` mark how far the spin has come, and OnDisable clears them so that the ball
 * can be launched again.
 */
#include "game/minigames/casino/RouletteBall.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "game/minigames/casino/RouletteRules.h"
#include "game/minigames/casino/RouletteSpinnerPanel.h"

namespace game {

// Creates the body or reuses the one there, and writes its settings anew in both cases, which also
// undoes the damping FixedUpdate raises near the end of a run.
void ball::MakeBody() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody2D>();
    body->mass = mass;
    body->gravityScale = 0;  // the table is seen from above: only the centre pulls
    body->isBullet = true;
    body->linearDamping = 0;
    body->angularDamping = 0.05f;
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->sharedMaterial = material;
}

void ball::Awake() {
    startPosition = transform()->localPosition();
    MakeBody();
}

void ball::StartSpinning() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    engine::Transform* middle = centre.Get();
    if (isMoving || stopped_ || !body || !middle) return;  // one launch per panel
    const glm::vec2 from = glm::vec2(transform()->position()) - glm::vec2(middle->position());
    // A ball exactly on the centre has no direction to normalize, so straight up is used.
    const glm::vec2 d = glm::length(from) > 0 ? glm::normalize(from) : glm::vec2(0, 1);
    // Range leaves out its upper end for whole numbers, so k is 30000 or 40000.
    const float k = static_cast<float>(engine::Random::Range(3, 5)) * 10000.0f;
    // The push goes counterclockwise, with its x part cut to two thirds. With k = 30000, a ball
    // right of the centre, d = (1, 0), gets (0, 30000), and one above it, d = (0, 1), gets
    // (-20000, 0).
    body->AddForce(glm::vec2(d.y / 1.5f, -d.x) * -k);
    // Seconds before FixedUpdate may judge the ball slow. Without this wait a ball whose push has
    // not yet moved it would have a speed below 1 and be stopped at once.
    delay = 1;
    isMoving = true;
}

void ball::FixedUpdate() {
    // Counts physics steps after the stop; with a limit of 5 the nearest pocket is read on the
    // sixth.
    if (stopped_ && !once && ++unreadSteps_ > kStepsToMeetAPocket) ReadNearestPocket();
    if (!isMoving) return;
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    body->AddForce(-0.1f * body->velocity());
    speed = glm::length(body->velocity());
    if (delay < 0 && speed < 30) {
        body->linearDamping = 0.5f;
        body->angularDamping = 1;
        if (speed < 1) {
            ballStopped();
            return;
        }
    }
    delay -= engine::Time::fixedDeltaTime();
}

void ball::ballStopped() {
    isMoving = false;
    stopped_ = true;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        engine::World::Current()->DestroyImmediate(body);
    }
    for (const auto& ref : colliders)
        if (engine::GameObject* pocket = ref.Get()) pocket->SetActive(true);
}

void ball::OnTriggerEnter2D(engine::Collider2D& other) { Read(other.gameObject()); }

void ball::ReadNearestPocket() {
    engine::Log::Warning("The roulette ball met no pocket; the nearest one is read");
    engine::GameObject* nearest = nullptr;
    float best = 0;
    const glm::vec2 at(transform()->position());
    for (const auto& ref : colliders)
        if (engine::GameObject* pocket = ref.Get()) {
            const float d = glm::distance(at, glm::vec2(pocket->transform()->position()));
            // The first live pocket is taken whatever its distance; on a tie the earlier one in
            // the list stays.
            if (!nearest || d < best) {
                nearest = pocket;
                best = d;
            }
        }
    if (nearest) Read(nearest);
}

void ball::Read(engine::GameObject* pocket) {
    // Only the first pocket counts. `once` is set after the name has been recognised, so an object
    // that is no pocket does not use up the reading.
    if (once || !pocket || pocket->tag != "numbers") return;
    const auto number = roulette::PocketOfCell(pocket->name);
    if (!number) return;
    once = true;
    reportedPocket = *number;
    if (RouletteSpinnerPanel* panel = spinnerPanel.Get()) panel->BallStopped(*number);
}

void ball::OnDisable() {
    for (const auto& ref : colliders)
        if (engine::GameObject* pocket = ref.Get()) pocket->SetActive(false);
    once = false;
    isMoving = false;
    stopped_ = false;
    unreadSteps_ = 0;
    reportedPocket = -1;
    if (gameObject()->IsDestroying()) return;  // going with its panel: nothing to put back
    transform()->SetLocalPosition(startPosition);
    // After a finished spin the body is gone, so a new one is made; a ball switched off while
    // still running keeps its body and gets the starting settings back.
    MakeBody();
}

}  // namespace game
