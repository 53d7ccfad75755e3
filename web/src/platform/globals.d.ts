// What the native shell puts into the application's top frame, for the type
// check of this folder (tsconfig.json).
interface FolvarenBridge {
  invoke(cmd: string, args?: unknown): Promise<any>;
  listen(event: string, handler: (event: { event: string; payload: any }) => void): () => void;
}

interface Window {
  __FOLVAREN_IPC__?: FolvarenBridge;
  webkit?: { messageHandlers: { ipc: { postMessage(text: string): Promise<any> } } };
}

// Replaced by the native side with the scripts' configurations when it
// injects ipc-user-script.js and ipc-relay-script.js.
declare const __FOLVAREN_BRIDGE_CONFIG__: {
  origin: string;
  callEvent: string;
  replyEvent: string;
  [key: string]: unknown;
};
declare const __FOLVAREN_RELAY_CONFIG__: { token: string; origin: string; callEvent: string; replyEvent: string };
