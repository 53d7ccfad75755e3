/*
 * Keeps the tree's parent, child and sibling pointers consistent while nodes are linked, moved and
 * unlinked; it changes links only and frees no node.
 */
#include "commands/publishing/html/node.h"

namespace folvaren::html {

const Attribute* Node::attribute(std::string_view wanted) const {
  // For elements only: in a text node this count shares its storage with capacity.
  for (uint32_t i = 0; i < attribute_count; ++i) {
    // An "xlink:href" stored as "href" is passed over here.
    if (attributes[i].name == wanted && attributes[i].name_space == AttributeNamespace::kNone) return &attributes[i];
  }
  return nullptr;
}

void Node::append_child(Node* child) { insert_before(child, nullptr); }

void Node::insert_before(Node* child, Node* before) {
  // A node sits in one place, so inserting also moves. `before` must be a child of this node and
  // not `child` itself.
  if (child->parent != nullptr) child->remove();
  child->parent = this;
  child->next_sibling = before;
  child->previous_sibling = before ? before->previous_sibling : last_child;
  if (child->previous_sibling) {
    child->previous_sibling->next_sibling = child;
  } else {
    first_child = child;
  }
  if (before) {
    before->previous_sibling = child;
  } else {
    last_child = child;
  }
}

void Node::remove() {
  if (parent == nullptr) return;
  if (previous_sibling) {
    previous_sibling->next_sibling = next_sibling;
  } else {
    parent->first_child = next_sibling;
  }
  if (next_sibling) {
    next_sibling->previous_sibling = previous_sibling;
  } else {
    parent->last_child = previous_sibling;
  }
  parent = previous_sibling = next_sibling = nullptr;
}

}  // namespace folvaren::html
