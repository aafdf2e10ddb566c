#pragma once

// A view that edits the model in a grid of its own (data editing,
// projection, data operation) and copies the grid back into the document's
// model when asked, right before the model file is written.
class ModelGridEditor
{
public:
    virtual ~ModelGridEditor() = default;
    virtual void commitToModel() = 0;
};
