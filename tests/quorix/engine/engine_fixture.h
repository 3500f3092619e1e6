// A current estimate with its top component, on a private copy of a built-in
// model whose tables a test may change freely.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command/program_state.h"
#include "core/calcmodel.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/calculate.h"

// Gives component c its own development rating for slot k.
inline void RateDevelopment(TComponentNode* c, int k, int rating)
{
    c->DriverSettings.DevelopmentInherit[k] = 0;
    c->DriverSettings.DevelopmentRatingGiven[k] = 1;
    c->DriverSettings.DevelopmentRating[k] = static_cast<uint8_t>(rating);
}

// Gives component c its own development multiplier for slot k.
inline void EnterDevelopmentMultiplier(TComponentNode* c, int k, float m)
{
    c->DriverSettings.DevelopmentInherit[k] = 0;
    c->DriverSettings.DevelopmentRatingGiven[k] = 0;
    c->DriverSettings.DevelopmentMultiplier[k] = m;
}

// Gives component c its own maintenance rating for slot k.
inline void RateMaintenance(TComponentNode* c, int k, int rating)
{
    c->DriverSettings.MaintenanceInherit[k] = 0;
    c->DriverSettings.MaintenanceSameAsDevelopment[k] = 0;
    c->DriverSettings.MaintenanceRatingGiven[k] = 1;
    c->DriverSettings.MaintenanceRating[k] = static_cast<uint8_t>(rating);
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramState();
        bool ok = false;
        CreateDefaultEstimate(ok);
        ASSERT_TRUE(ok);
        NewRootComponent(ok);
        ASSERT_TRUE(ok);
        top = CurrentEstimate->Root;
        UseModel("COCOMO_85");
    }

    void TearDown() override
    {
        ClearProgramState();
        EXPECT_EQ(ComponentNodesInUse(), 0u) << "a component node outlived the estimates";
    }

    // The estimate works on a copy of the named built-in model.
    void UseModel(const std::string& name)
    {
        const TCalcModel* builtIn = FindCalcModel(name);
        ASSERT_NE(builtIn, nullptr) << name;
        model = *builtIn;
        model.Next = nullptr;
        CurrentEstimate->Model = &model;
    }

    // A new subcomponent appended under parent, with the store's defaults.
    TComponentNode* AddChild(TComponentNode* parent, int16_t increment = 1)
    {
        TComponentNode* node = nullptr;
        bool ok = false;
        NewComponentNode(node, ok);
        EXPECT_TRUE(ok);
        if (!ok) return nullptr;
        node->Level = static_cast<int16_t>(parent->Level + 1);
        node->Increment = increment;
        node->Links.Parent = parent;
        TComponentNode* last = parent->Links.FirstSubcomponent;
        if (!last) {
            parent->Links.FirstSubcomponent = node;
        } else {
            while (last->Links.NextSibling) last = last->Links.NextSibling;
            last->Links.NextSibling = node;
            node->Links.PreviousSibling = last;
        }
        return node;
    }

    // A chain top -> levels[0] -> levels[1] -> ... of the given depth below top.
    TComponentNode* AddChain(int depth)
    {
        TComponentNode* n = top;
        for (int i = 0; i < depth; ++i) n = AddChild(n);
        return n;
    }

    // A new subcomponent under parent with its own size.
    TComponentNode* Leaf(TComponentNode* parent, int32_t dsi, int16_t increment = 1)
    {
        TComponentNode* c = AddChild(parent, increment);
        c->EnteredDsi = dsi;
        return c;
    }

    static void SetPact(TComponentNode* c, int16_t pact)
    {
        c->Pact.Inherit = 0;
        c->Pact.Value = pact;
    }

    TCalcModel model{};
    TComponentNode* top = nullptr;
};

// The estimate organic, intermediate, with PACT maintenance, calculated as a
// whole with the window side recording.
class CalculationFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        InstallWindowSide(&side);
        EngineFixture::SetUp();
        e = CurrentEstimate;
        e->DevelopmentMode = 0;
        e->CalcMode = 0;
        e->MaintenanceStyle = 0;
        side.Clear();
    }

    void TearDown() override
    {
        EngineFixture::TearDown();
        InstallWindowSide(nullptr);
    }

    // True when the calculation failed.
    bool Calculate()
    {
        bool failed = false;
        CalculateEstimate(failed);
        return failed;
    }

    TRecordingWindowSide side;
    TEstimate* e = nullptr;
};
