#pragma once

#include "winsys/Document.hpp"

// The document holds nothing: it is never modified, so closing never asks.
class CTrackloomDoc : public CDocument {
public:
    bool OnNewDocument() override { return CDocument::OnNewDocument(); }
    void Serialize(bool, std::string&) override {}
};
