import { describe, expect, it, vi } from 'vitest';
import { createMapRequests, newRequestId } from './mapRequests.js';

// A request table with numbered ids and the messages it sends the preview.
function table() {
  let next = 0;
  const requests = createMapRequests({ newId: () => `r${++next}` });
  const sent = [];
  const send = (data, command) => sent.push({ command, ...data });
  const pickBy = () => ({ picked: vi.fn(), ended: vi.fn() });
  return { requests, sent, send, pickBy };
}

const answer = (requestId, payload = [1, 2]) => ({ command: 'pick_map_location', id: 'm1', requestId, payload });

describe('location picks', () => {
  it('asks with a request id, and hands the one answer to the requester that asked', () => {
    const { requests, sent, send, pickBy } = table();
    const one = pickBy();
    const id = requests.armPick(send, 'pick_map_location', { id: 'm1', pan: true }, one);
    expect(sent).toEqual([{ command: 'pick_map_location', id: 'm1', pan: true, requestId: id }]);

    expect(requests.answerPick(answer(id))).toEqual({ x: 1, y: 2 });
    expect(one.picked.mock.calls).toEqual([[{ x: 1, y: 2 }]]);
    expect(one.ended).toHaveBeenCalledTimes(1);
    // Answered once: a second answer to it lands nowhere.
    expect(requests.answerPick(answer(id, [3, 4]))).toBeNull();
    expect(one.picked).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['the requester stands it down', ({ requests, send }, first) => requests.cancelPick(send, first)],
    [
      'another pick starts',
      ({ requests, send, pickBy }) => requests.armPick(send, 'pick_map_location', { id: 'm2' }, pickBy()),
    ],
    ['anything stands every pick down', ({ requests, send }) => requests.cancelPick(send)],
  ])('tells the preview to stand down and drops the late answer when %s', (_name, goAway) => {
    const t = table();
    const one = t.pickBy();
    const first = t.requests.armPick(t.send, 'pick_map_location', { id: 'm1', pan: true }, one);
    goAway(t, first);
    expect(t.sent).toContainEqual({ command: 'cancel_map_request', id: 'm1', requestId: first });
    expect(one.ended).toHaveBeenCalledTimes(1);
    expect(t.requests.answerPick(answer(first))).toBeNull();
    expect(one.picked).not.toHaveBeenCalled();
  });

  it("leaves a newer pick alone when an older request's requester stands down", () => {
    const { requests, sent, send, pickBy } = table();
    const old = requests.armPick(send, 'pick_map_location', { id: 'm1' }, pickBy());
    const now = pickBy();
    const current = requests.armPick(send, 'pick_map_location', { id: 'm1' }, now);
    const before = sent.length;
    requests.cancelPick(send, old);
    expect(sent).toHaveLength(before);
    requests.answerPick(answer(current));
    expect(now.picked).toHaveBeenCalledTimes(1);
  });

  it('makes ids no one can guess from the ones before', () => {
    const ids = new Set(Array.from({ length: 50 }, () => newRequestId()));
    expect(ids.size).toBe(50);
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{32}$/);
  });
});

describe('following the zoom of a map', () => {
  it('tells the preview the follower on top, and hands each report to the follower it names', () => {
    const { requests, sent, send } = table();
    const form = vi.fn();
    const step = vi.fn();
    const formId = requests.follow(send, 'm1', form);
    const held = requests.follow(send, 'm1', () => {});
    const stepId = requests.follow(send, 'm1', step);
    expect(sent.map((m) => m.requestId)).toEqual([formId, held, stepId]);

    expect(requests.answerReport({ id: 'm1', requestId: stepId, payload: 10 })).toBe(true);
    // The step goes: a report made for it is dropped, and the one below follows again.
    requests.unfollow(send, 'm1', stepId);
    expect(sent.at(-1)).toEqual({ command: 'follow_resolution', id: 'm1', requestId: held });
    expect(requests.answerReport({ id: 'm1', requestId: stepId, payload: 20 })).toBe(false);
    // The held layer goes: the form follows again.
    requests.unfollow(send, 'm1', held);
    expect(sent.at(-1)).toEqual({ command: 'follow_resolution', id: 'm1', requestId: formId });
    requests.answerReport({ id: 'm1', requestId: formId, payload: 30 });
    // A report without a request, or for another map, reaches no one.
    expect(requests.answerReport({ id: 'm1', payload: 40 })).toBe(false);
    expect(requests.answerReport({ id: 'm2', requestId: formId, payload: 50 })).toBe(false);

    expect(step.mock.calls).toEqual([[10]]);
    expect(form.mock.calls).toEqual([[30]]);
    requests.unfollow(send, 'm1', formId);
    expect(sent.at(-1)).toEqual({ command: 'cancel_map_request', id: 'm1', requestId: formId });
  });

  it('sends nothing when a follower below the top goes', () => {
    const { requests, sent, send } = table();
    const below = requests.follow(send, 'm1', () => {});
    requests.follow(send, 'm1', () => {});
    const before = sent.length;
    requests.unfollow(send, 'm1', below);
    expect(sent).toHaveLength(before);
  });
});
