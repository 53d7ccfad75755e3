// Keeps the web view's own context menu off an element: put on onContextMenu.
export function suppressContextMenu(event) {
  event.preventDefault();
}
