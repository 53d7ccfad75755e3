import { createContext, useState } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { MessageBroker } from './MessageBroker.js';

const BrokerContext = createContext(undefined);

export function MessageBrokerProvider({ mediaManager, children }) {
  const [broker] = useState(() => new MessageBroker(mediaManager));
  return <BrokerContext.Provider value={broker}>{children}</BrokerContext.Provider>;
}

MessageBrokerProvider.propTypes = {
  mediaManager: PropTypes.object.isRequired,
  children: PropTypes.node,
};

export const useBroker = createAccessor(BrokerContext, 'useBroker');
