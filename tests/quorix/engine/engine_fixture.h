// A current estimate with its top component, on a private copy of a built-in
// model whose tables a test may change freely.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command/state.h"
#include "command/store.h"
#include "engine/models/calcmodel.h"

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

    void TearDown() override { ClearProgramState(); }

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

    TCalcModel model{};
    TComponentNode* top = nullptr;
};
