import { Component } from 'react';
import PropTypes from 'prop-types';
import { ErrorScreen } from './ErrorScreen.jsx';
import { log } from '../../shared/log.js';

const reloadPage = () => window.location.reload();

// Catches rendering failures anywhere below it; from then on the error screen
// replaces the editor until the page is reloaded.
export class ErrorBoundary extends Component {
  constructor(props) {
    super(props);
    this.state = { failed: false };
  }

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error, info) {
    log.error('Critical application error:', error, 'Component stack:', info?.componentStack);
  }

  render() {
    if (this.state.failed) {
      return <ErrorScreen t={this.props.t} onReload={this.props.onReload ?? reloadPage} />;
    }
    return this.props.children;
  }
}

ErrorBoundary.propTypes = {
  t: PropTypes.func.isRequired,
  onReload: PropTypes.func,
  children: PropTypes.node,
};
