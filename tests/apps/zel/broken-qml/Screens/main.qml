import QtQuick 2.15

// A main file whose root object cannot be created.
NoSuchType {
}
