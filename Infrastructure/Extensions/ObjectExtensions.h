#pragma once
// Lazy fields: read a field, initialising it once when it is still empty.

namespace Hollowpine::Infrastructure {

class ObjectExtensions {
public:
    // fieldAccessor() returns a reference to a nullable field (pointer, shared_ptr,
    // optional); when it reads empty, initializationAction() runs once and the field
    // is read again.
    template <typename Accessor, typename Init>
    static decltype(auto) GetField(Accessor&& fieldAccessor, Init&& initializationAction) {
        auto& field = fieldAccessor();
        if (!field) {
            initializationAction();
            return (fieldAccessor());
        }
        return (field);
    }
};

} // namespace Hollowpine::Infrastructure
