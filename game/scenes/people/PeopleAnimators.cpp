/*
 * Builds the animator controllers that drive the people's bodies, on first request, and hands out
 * the same shared object afterwards. Three begin as the engine's locomotion controller and gain
 * extra states on its first layer, each entered from "Grounded" and left back to it. The dressing
 * figure's controller is assembled from an empty one and does not walk.
 */
#include "game/scenes/people/PeopleAnimators.h"

#include <string>

#include "engine/anim/LocomotionController.h"

namespace game {
namespace {

// A pose held while a boolean is on: in from walking or standing, back out when it goes off.
void HeldState(engine::AnimatorController& c, const std::string& param, const std::string& clip) {
    // One name serves as both parameter and state, while the clip may differ: "Sleep" plays
    // "SleepBreathing".
    c.AddBool(param);
    engine::AnimatorLayer& base = c.layers.front();
    base.AddState(param, clip);
    // The front layer must already have a "Grounded" state. Held states have no transitions to one
    // another, so going from "Sit" to "Sleep" passes through "Grounded".
    base.AddTransition("Grounded", param).When(param, true).Duration(0.3f);
    base.AddTransition(param, "Grounded").When(param, false).Duration(0.3f);
}

// A motion played once on a trigger, then back to walking or standing.
void TriggeredState(engine::AnimatorController& c, const std::string& param, const std::string& clip, float loops) {
    c.AddTrigger(param);
    engine::AnimatorLayer& base = c.layers.front();
    base.AddState(param, clip);
    base.AddTransition("Grounded", param).WhenTrigger(param).Duration(0.25f);
    // The exit time counts passes of the clip: with 3.0 the motion plays three times before it
    // fades back.
    base.AddTransition(param, "Grounded").ExitTime(loops).Duration(0.3f);
}

void ResetTrigger(engine::AnimatorController& c) {
    c.AddTrigger("Reset");
    // Leaves whichever state is active, even a held one whose boolean is still on.
    c.layers.front().AddAnyStateTransition("Grounded").WhenTrigger("Reset").Duration(0.2f);
}

}  // namespace

engine::ControllerPtr MotherAnimatorController() {
    // The static makes this run on the first call alone; a later change to the controller reaches
    // everyone who shares it.
    static const engine::ControllerPtr made = [] {
        auto c = engine::MakeLocomotionController();
        c->name = "Mother";
        HeldState(*c, "Sit", "Sit");
        HeldState(*c, "Sleep", "SleepBreathing");
        HeldState(*c, "BookReading", "Read");
        HeldState(*c, "TakeShower", "Shower");
        HeldState(*c, "Chatting", "Chat");
        HeldState(*c, "PhoneCalling", "Phone");
        HeldState(*c, "Clapping", "Clap");
        HeldState(*c, "Watering", "Water");
        HeldState(*c, "PlantCutting", "Cut");
        // Leaves fly from the cutter as its blades close.
        for (auto& state : c->layers.front().states)
            if (state.name == "PlantCutting") state.Event(0.5f, "CallAnimationEvent", "PlantCut");
        TriggeredState(*c, "VacuumCleaning", "Vacuum", 3.0f);
        TriggeredState(*c, "Brushing", "Sweep", 3.0f);
        // Props in the hands only raise the arms, on the upper-body layer the actions switch on.
        c->AddBool("HoldPlantCutter");
        c->AddBool("HoldWaterCane");
        c->AddBool("HoldCup");
        ResetTrigger(*c);
        return engine::ControllerPtr(c);
    }();
    return made;
}

engine::ControllerPtr FamilyAnimatorController() {
    static const engine::ControllerPtr made = [] {
        auto c = engine::MakeLocomotionController();
        c->name = "Family";
        HeldState(*c, "Sit", "Sit");
        HeldState(*c, "Sleep", "SleepBreathing");
        HeldState(*c, "Clapping", "Clap");
        HeldState(*c, "Chatting", "Chat");
        ResetTrigger(*c);
        return engine::ControllerPtr(c);
    }();
    return made;
}

engine::ControllerPtr NeighbourAnimatorController() {
    static const engine::ControllerPtr made = [] {
        auto c = engine::MakeLocomotionController();
        c->name = "Neighbour";
        HeldState(*c, "Chatting", "Chat");
        return engine::ControllerPtr(c);
    }();
    return made;
}

engine::ControllerPtr DressingAnimatorController() {
    static const engine::ControllerPtr made = [] {
        // Starts empty, without "Grounded", so the helpers above cannot be used here.
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Dressing";
        c->AddTrigger("Customize");
        engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        base.AddState("Idle", "Idle").Tag("Idle");
        base.AddState("Customize", "Customise");
        base.AddTransition("Idle", "Customize").WhenTrigger("Customize").Duration(0.2f);
        base.AddTransition("Customize", "Idle").ExitTime(1.0f).Duration(0.3f);
        return engine::ControllerPtr(c);
    }();
    return made;
}

}  // namespace game
