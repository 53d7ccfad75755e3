let lastRequest = 0;

// Sends `message` to the document model and resolves with the response of
// its answer. The request carries its own id, which the model hands back
// with the answer, so each answer goes to the request that asked for it;
// the listener is removed once that answer has come.
export function askModel(broker, message) {
  const requestId = `${message.type}-${++lastRequest}`;
  return new Promise((resolve) => {
    const id = broker.registerModelListener((answer) => {
      if (answer?.type !== message.type || answer.requestId !== requestId) return;
      broker.removeModelListener(id);
      resolve(answer.response ?? {});
    });
    broker.sendToModel({ ...message, requestId });
  });
}
