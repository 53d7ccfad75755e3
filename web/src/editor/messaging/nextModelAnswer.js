// Resolves with the next message of `type` from the document model, however
// it was asked for; the listener goes once it has come.
export function nextModelAnswer(broker, type) {
  return new Promise((resolve) => {
    const id = broker.registerModelListener((message) => {
      if (message?.type !== type) return;
      broker.removeModelListener(id);
      resolve(message);
    });
  });
}
