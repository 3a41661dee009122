// What the page's tabs of this browser tell one another, over a
// BroadcastChannel: { stop: true } asks the tab that plays to stop,
// { stopped: true } answers, { stored: path } says a file is in IndexedDB.
const channel = 'BroadcastChannel' in window ? new BroadcastChannel('karsolde') : null;
const listeners = [];

export function tell(message) {
  if (channel) channel.postMessage(message);
}
export function hear(listener) {
  listeners.push(listener);
}
if (channel) {
  channel.onmessage = ({ data }) => {
    if (!data || typeof data !== 'object') return;
    for (const listener of listeners) listener(data);
  };
}
